#pragma once

#include "photos/PhotoSet.h"
#include "sound/VoiceRecorder.h"
#include "ui/ScaledLayout.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <optional>

class PhotoDecoder;
class QLabel;
class QListWidget;
class QPushButton;
class Speech;

// For grown-ups: each photo of the folder with its name, and the name said into the microphone.
// Held down, the big button (or the space bar) records; let go, the take is heard, then kept as
// "Name.wav" beside the photo or done again. Keeping is the one thing the game writes into the
// photo folder.
class RecordingPage : public QWidget
{
    Q_OBJECT

public:
    struct Services
    {
        VoiceRecorder &recorder;
        Speech &speech;
        PhotoDecoder &decoder;
        // Whether a file of the folder is a photo the game shows (as the chooser asks it).
        PhotoSet::Check check;
    };

    RecordingPage(QString folder, Services services, QWidget *parent = nullptr);
    ~RecordingPage() override;

    // The photo shown, as an index into photos().
    int current() const { return m_current; }
    void showPhoto(int index);
    const PhotoSet &photos() const { return m_photos; }
    // A take waits to be kept or done again.
    bool hasTake() const { return m_take.has_value(); }

    // What the record button and the space bar do when held and let go.
    void startTake();
    void endTake();
    // Looks whether the recorder stopped by itself (at its longest); its timer calls it.
    void checkRecording();
    QTimer &recordingTimer() { return m_watch; }
    // The space bar let go (and not pressed again at once); its timer calls it.
    void spaceLetGo();
    QTimer &spaceTimer() { return m_spaceUp; }
    void hearBack();
    void keep();
    void redo();

    // The page's lines, as shown.
    static QString instruction();
    static QString noMicrophone();
    static QString readOnly();

signals:
    // "Terug": back to the board choice; the folder may hold new recordings.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fillList();
    void say(const QString &line, bool trouble = false);
    void showButtons();
    void rescan();
    void stopAll();
    void leave();

    QString m_folder;
    Services m_services;
    PhotoSet m_photos;
    int m_current = -1;
    std::optional<RecordedTake> m_take;
    QString m_takePath;
    int m_takes = 0;
    bool m_recording = false;
    bool m_decoding = false;  // a photo of this page is being decoded
    bool m_heard = false;     // this page had something said
    bool m_noMicrophone = false;
    bool m_readOnly = false;
    QTemporaryDir m_takesDir;
    QTimer m_watch;
    QTimer m_spaceUp;

    QListWidget *m_list = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_line = nullptr;
    QPushButton *m_record = nullptr;
    QPushButton *m_hear = nullptr;
    QPushButton *m_keep = nullptr;
    QPushButton *m_redo = nullptr;
    ScaledLayout m_layout;
};

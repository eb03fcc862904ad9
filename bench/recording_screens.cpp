// Takes screenshots of the page where the names are recorded, in the game's window on the screen
// it runs on (meant for Xvfb with a window manager): the board choice with its button, the page
// with a photo whose name is recorded, a take waiting to be kept, a read-only folder and no
// microphone. The photo folder is filled with drawn faces when it holds none. Not a test: the
// pictures are for looking at.
// Usage: recording_screens OUTPUT_DIR PHOTO_FOLDER

#include "app/ChooserWindow.h"
#include "app/DutchLanguage.h"
#include "app/RecordingPage.h"
#include "core/AppPaths.h"
#include "photos/PhotoPicture.h"
#include "photos/PhotoRecording.h"
#include "photos/QueuedPhotoDecoder.h"
#include "sound/WaveFile.h"
#include "speech/Speech.h"
#include "ui/GameSurface.h"

#include "ScreenShot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <sys/fsuid.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace {

QString outputDir;

void shoot(const QString &name)
{
    // Time for a photo to be decoded, the face finder made ready on the first.
    settle(qEnvironmentVariableIntValue("SHOT_SETTLE_MS") > 0 ? qEnvironmentVariableIntValue("SHOT_SETTLE_MS") : 2500);
    saveScreen(QDir(outputDir).filePath(name + QStringLiteral(".png")));
}

// A microphone that always hears a short hum.
class HummingRecorder final : public VoiceRecorder
{
public:
    bool present = true;
    Start start() override
    {
        m_on = present;
        return present ? Start::Recording : Start::NoMicrophone;
    }
    void stop() override { m_on = false; }
    bool recording() const override { return m_on; }
    RecordedTake take() const override
    {
        RecordedTake take{{}, 44100};
        for (int i = 0; i < 44100; ++i)
            take.samples.push_back(std::int16_t(3000 * std::sin(i * 0.02)));
        return take;
    }

private:
    bool m_on = false;
};

void drawFaces(const QString &folder)
{
    QDir().mkpath(folder);
    if (!QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty())
        return;
    const QStringList names{QStringLiteral("Emma"),   QStringLiteral("Sophie [Sofie]"), QStringLiteral("Daan"),
                            QStringLiteral("Noor"),   QStringLiteral("Jayden"),         QStringLiteral("Chloë"),
                            QStringLiteral("Maximiliaan"), QStringLiteral("Ryan"), QStringLiteral("Anne-Marie Catharina")};
    int hue = 0;
    for (const QString &name : names) {
        QImage photo(600, 800, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(hue, 60, 230));
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(240, 200, 170));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(150, 180, 300, 380));
        painter.setBrush(QColor(60, 40, 30));
        painter.drawEllipse(QRect(225, 320, 40, 40));
        painter.drawEllipse(QRect(335, 320, 40, 40));
        painter.setPen(QPen(QColor(150, 50, 50), 10));
        painter.drawArc(QRect(230, 380, 140, 100), 200 * 16, 140 * 16);
        painter.end();
        photo.save(QDir(folder).filePath(name + QStringLiteral(".jpg")), "JPEG", 85);
        hue = (hue + 45) % 360;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installDutchLanguage(app);
    if (argc < 3) {
        std::fprintf(stderr, "usage: recording_screens OUTPUT_DIR PHOTO_FOLDER\n");
        return 2;
    }
    outputDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outputDir);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    drawFaces(folder);
    // Emma's name is recorded already.
    WaveFile::save(PhotoRecording::pathFor(QDir(folder).filePath(QStringLiteral("Emma.jpg"))), HummingRecorder().take());

    const AppPaths paths(QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR), QDir(outputDir).filePath(QStringLiteral("userdata")));
    PlaySettingsStore settings(paths.settingsFile());
    auto *surface = new GameSurface;
    surface->enter();
    auto *chooser = new ChooserWindow(settings, nullptr, folder);
    surface->showPage(chooser);
    shoot(QStringLiteral("01-chooser"));

    HummingRecorder recorder;
    SilentSpeech speech;
    QueuedPhotoDecoder decoder;
    decoder.prepareFaceFinder();
    auto *page = new RecordingPage(folder, RecordingPage::Services{recorder, speech, decoder, PhotoPicture::problem});
    surface->showPage(page);
    shoot(QStringLiteral("02-recorded-name"));

    page->showPhoto(1);
    page->startTake();
    shoot(QStringLiteral("03-recording"));
    page->endTake();
    shoot(QStringLiteral("04-take-to-keep"));
    page->keep();
    shoot(QStringLiteral("05-kept"));

    page->showPhoto(0);
    recorder.present = false;
    page->startTake();
    shoot(QStringLiteral("06-no-microphone"));
    page->close();

    // Kept in a folder this user may not write in (root may: tried as nobody).
    recorder.present = true;
    auto *readOnly = new RecordingPage(folder, RecordingPage::Services{recorder, speech, decoder, PhotoPicture::problem});
    surface->showPage(readOnly);
    readOnly->showPhoto(2);
    readOnly->startTake();
    readOnly->endTake();
    const QFileDevice::Permissions before = QFile::permissions(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (::geteuid() == 0) {
        ::setfsgid(65534);
        ::setfsuid(65534);
    }
    readOnly->keep();
    if (::geteuid() == 0) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    QFile::setPermissions(folder, before);
    shoot(QStringLiteral("07-read-only"));
    delete surface;
    return 0;
}

#pragma once

#include "help/HelpScroll.h"

#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QWidget>

#include <map>

class QPushButton;
class QTimer;
class HelpArea;

// The help text rising slowly over a blue gradient, in a small tool window beside the board.
// Each window reads the help file itself and scrolls on its own; after the first full pass it
// shows "Sluiten". Frames are drawn into an off-screen buffer on top of a copy of the gradient
// and reach the screen finished, one per tick.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TickMs = 100;

    // The board, when given, only keeps the window above it; the window deletes itself on close.
    explicit HelpWindow(const QString &helpFile, QWidget *board = nullptr);

    // Timer off, window closed: what "Sluiten" does.
    void closeWindow();

    const HelpScroll &scroll() const { return m_scroll; }
    // The last finished frame, as it is on screen.
    const QImage &frame() const { return m_buffer; }
    static QPoint homePosition();
    // The font the lines are drawn in.
    static QFont textFont();

public slots:
    // One step of the scroll, as the timer runs it ten times a second.
    void tick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PreparedLine
    {
        QStaticText text;
        int width = 0;
    };

    QPoint scaledHomePosition() const;
    void placeForPass();
    void beginPass();
    void paintGradient();
    void renderFrame();
    const PreparedLine &preparedLine(int i);

    HelpScroll m_scroll;
    qreal m_factor = 1.0;
    QFont m_font;
    int m_glyphHeight = 0;
    QImage m_backBuffer;
    QImage m_buffer;
    // Only the lines that were on screen lately; lines that left at the top are dropped.
    std::map<int, PreparedLine> m_prepared;

    HelpArea *m_picEinde = nullptr;
    QPushButton *m_cmdEinde = nullptr;
    QTimer *m_tmrVeld = nullptr;
};

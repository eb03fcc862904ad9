#pragma once

#include "ui/ScaledLayout.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;

// The maker's page: logo, contact links and the usage agreement. It takes the place of the board
// that opened it; its one button shows that very board again and closes the page.
class InfoWindow : public QWidget
{
    Q_OBJECT

public:
    // Hands a link to the system's mail program or browser; false when nothing could open it.
    using LinkOpener = std::function<bool(const QUrl &)>;

    // Without an opener the links go to QDesktopServices. The window deletes itself on close.
    explicit InfoWindow(QWidget *board, LinkOpener openLink = {});

    // What a board's info icon does: show the page maximised and hide the board.
    static InfoWindow *openFrom(QWidget *board, LinkOpener openLink = {});

    static QUrl mailLink();
    static QUrl siteLink();

    QWidget *board() const { return m_board; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_board;
    LinkOpener m_openLink;
    QLabel *m_lblMail = nullptr;
    QLabel *m_lblURL = nullptr;
    ScaledLayout m_layout;
    qreal m_factor = 1.0;
};

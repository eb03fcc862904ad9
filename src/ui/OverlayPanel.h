#pragma once

#include "ui/Twips.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QVBoxLayout;

// A box of the game drawn inside the game's own window: a soft veil over the whole window and a
// rounded yellow card in its middle, at the window's factor. While it is open clicks land on the
// veil and the keyboard stays in the card (Tab goes round in it, the window's shortcuts wait);
// Enter presses the button with the keyboard, Escape is the box's to answer.
class OverlayPanel : public QWidget
{
    Q_OBJECT

public:
    // Lies over the window `over` is in; alone on the screen when there is none.
    explicit OverlayPanel(QWidget *over);
    ~OverlayPanel() override;

    QFrame *card() const { return m_card; }
    QVBoxLayout *content() const { return m_content; }
    const Scale &scale() const { return m_scale; }
    // A design font at the window's factor.
    QFont scaledFont(qreal points, bool bold = false) const;
    // The card stands over this control (a question it answers) rather than in the middle.
    void setAnchor(QWidget *control) { m_anchor = control; }
    // The card's least and most width, in design pixels.
    void setWidths(int least, int most);
    // Names the panel `title` for screen readers and heads the card with it, centred.
    void addHeading(const QString &title);

    // Sizes the card to its content, shows the panel on top and gives the card the keyboard.
    void open();

protected:
    // What Escape and Enter (with no button holding the keyboard) do.
    virtual void cancelled() {}
    virtual void confirmed() {}

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();
    QList<QWidget *> focusChain() const;

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_focusBefore;
    QFrame *m_card = nullptr;
    QVBoxLayout *m_content = nullptr;
    Scale m_scale;
    int m_leastWidth = 420;
    int m_mostWidth = 700;
};

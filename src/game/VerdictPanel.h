#pragma once

#include "game/AnswerMessage.h"

#include <QGroupBox>

class ColourButton;
class QAbstractButton;
class QLabel;
struct Scale;

// The verdict on a judged answer, on the board itself: a large speech bubble pointing at the
// asked face, with the message's title and text, the right name in large type, and "OK" for the
// next turn. Screen readers get the title as its name and the text as its description.
class VerdictPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit VerdictPanel(QWidget *board);

    // Shows the verdict and gives the keyboard to "OK".
    void showVerdict(const AnswerMessage &message, const QString &rightName, bool right);
    // Fills `bubble` (in the board's pixels) at `scale`, the tail pointing left at the board's
    // height `tipY`.
    void place(const QRect &bubble, int tipY, const Scale &scale);
    QAbstractButton *okButton() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitName();
    int tailLength() const;

    QLabel *m_title = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_text = nullptr;
    ColourButton *m_ok = nullptr;
    QString m_okSheet;
    QString m_fullName;
    qreal m_factor = 1;
    int m_tipY = 0;
    bool m_right = true;
};

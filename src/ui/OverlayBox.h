#pragma once

#include "ui/OverlayPanel.h"

#include <QList>

class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;

// A message, a question or a name box of the game, drawn in its window: a title, a large
// information mark beside the text (always plain text), an optional text field and large buttons,
// each with a mark as tall as its text. It runs in a loop of its own until a button answers it.
class OverlayBox final : public OverlayPanel
{
    Q_OBJECT

public:
    enum class Answer { None, Ok, Yes, No, Cancel };

    OverlayBox(QWidget *over, const QString &title, const QString &text);
    ~OverlayBox() override;

    QString title() const { return m_title; }
    QString text() const { return m_text; }

    // Buttons in the order they stand; the first is the default one (Enter).
    QPushButton *addButton(Answer answer);
    QPushButton *button(Answer answer) const;
    QLineEdit *addField();
    QLineEdit *field() const { return m_field; }
    // What Escape answers; None leaves the box open.
    void setEscapeAnswer(Answer answer) { m_escape = answer; }

    // Shows the box and waits for its answer.
    Answer run();
    // What each button does.
    void answer(Answer answer);

    // The box now waiting for its answer (the innermost), or null.
    static OverlayBox *waiting();

protected:
    void cancelled() override;
    void confirmed() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_title;
    QString m_text;
    QLabel *m_message = nullptr;
    QLineEdit *m_field = nullptr;
    QWidget *m_buttonRow = nullptr;
    QList<QPair<Answer, QPushButton *>> m_buttons;
    Answer m_escape = Answer::None;
    Answer m_answer = Answer::None;
    QEventLoop *m_loop = nullptr;
};

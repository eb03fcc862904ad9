/*
 * Builds each dialog as a heap OverlayBox with its buttons and Escape answer, then runs it through
 * runBox, which reads the answer and any field and deletes the box. A QPointer watches the box, so
 * one destroyed while it runs, with its window, is neither read nor deleted a second time.
 */
#include "ui/Dialogs.h"

#include "ui/OverlayBox.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// Runs `box` and lets it go, also when its window went first.
template<typename Read>
auto runBox(OverlayBox *box, Read read)
{
    QPointer<OverlayBox> guard = box;
    const OverlayBox::Answer answer = box->run();
    auto result = read(guard ? guard.data() : nullptr, answer);
    // Deleting a null QPointer does nothing, so a box already destroyed is not freed again.
    delete guard;
    return result;
}

} // namespace

void QtDialogs::inform(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new OverlayBox(parent, title, text);
    box->addButton(OverlayBox::Answer::Ok);
    box->setEscapeAnswer(OverlayBox::Answer::Ok);
    // inform has no result; the lambda returns 0 only so runBox has a type to return.
    runBox(box, [](OverlayBox *, OverlayBox::Answer) { return 0; });
}

bool QtDialogs::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    // Only "Ja" and "Nee" answer it: Escape leaves the question open.
    auto *box = new OverlayBox(parent, title, text);
    box->addButton(OverlayBox::Answer::Yes);
    box->addButton(OverlayBox::Answer::No);
    return runBox(box, [](OverlayBox *, OverlayBox::Answer answer) { return answer == OverlayBox::Answer::Yes; });
}

QString QtDialogs::askText(QWidget *parent, const QString &title, const QString &prompt)
{
    auto *box = new OverlayBox(parent, title, prompt);
    box->addField();
    box->addButton(OverlayBox::Answer::Ok);
    box->addButton(OverlayBox::Answer::Cancel);
    box->setEscapeAnswer(OverlayBox::Answer::Cancel);
    return runBox(box, [](OverlayBox *done, OverlayBox::Answer answer) {
        return done && answer == OverlayBox::Answer::Ok ? done->field()->text() : QString();
    });
}

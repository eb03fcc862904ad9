/*
 * Builds the title and text shown after an answer: praise or an "oops", the name as shownName()
 * gives it, and a prompt to remember the next one, with CRLF between the lines.
 */
#include "game/AnswerMessage.h"

#include "game/ShownName.h"

AnswerMessage AnswerMessage::of(bool right, const QString &name)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString shown = shownName(name);
    const QString tryNext = QStringLiteral("Probeer de volgende eens te onthouden.");
    if (right)
        return {QStringLiteral("KLAAR !"),
                QStringLiteral("Je hebt ") + shown + QStringLiteral(" JUIST onthouden.") + crlf + crlf + tryNext};
    return {QStringLiteral("OEPS !"), QStringLiteral("Je hebt NIET JUIST onthouden !") + crlf + crlf
                                          + QStringLiteral("Het was ") + shown + QStringLiteral(" !") + crlf + crlf
                                          + tryNext};
}

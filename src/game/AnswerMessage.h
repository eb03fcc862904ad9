#pragma once

#include <QString>

// What the player is told of a judged answer, in the box over the question.
struct AnswerMessage
{
    QString title;
    QString text;

    // `name` is the right one, shown as every board shows a name.
    static AnswerMessage of(bool right, const QString &name);
};

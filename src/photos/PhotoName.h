#pragma once

#include <QString>

// How a photo's file name becomes the name the child learns, and how a name fits on screen.
namespace PhotoName {

// The file name without its extension, trimmed, with a trailing copy number dropped
// ("Emma (2)", "Emma 2", "Emma_2" are all "Emma"). Empty when nothing is left to call a person by.
QString fromFileName(const QString &fileName);

// Whether two names stand for the same person ("emma" and "Emma" do).
bool samePerson(const QString &a, const QString &b);

// At most `shownLength` characters: a longer name is cut and ends in "…". The whole name is
// kept for the answer check and for speech.
inline constexpr int shownLength = 20;
QString shown(const QString &name);

} // namespace PhotoName

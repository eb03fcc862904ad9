#pragma once

#include <QString>

// How a photo's file name becomes the name the child learns.
namespace PhotoName {

// The file name without its extension, trimmed, with a trailing copy number dropped
// ("Emma (2)", "Emma 2", "Emma_2" are all "Emma"). Empty when nothing is left to call a person by.
QString fromFileName(const QString &fileName);

// Whether two names stand for the same person ("emma" and "Emma" do).
bool samePerson(const QString &a, const QString &b);

} // namespace PhotoName

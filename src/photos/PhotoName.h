#pragma once

#include <QString>

// How a photo's file name becomes the name the child learns.
namespace PhotoName {

// The file name without its extension, trimmed, with control characters dropped, a trailing
// copy number dropped ("Emma (2)", "Emma 2", "Emma_2" are all "Emma") and a pronunciation in
// square brackets left out ("Sophie [Sofie]" is "Sophie"). Empty when nothing visible is left to
// call a person by.
QString fromFileName(const QString &fileName);

// What the voice says for the photo: the pronunciation in square brackets when the file name
// has one ("Sofie" for "Sophie [Sofie].jpg"), else the name itself.
QString spokenFromFileName(const QString &fileName);

// Whether two names stand for the same person ("emma" and "Emma" do).
bool samePerson(const QString &a, const QString &b);
// The same key for every name samePerson() takes for one person.
QString personKey(const QString &name);

} // namespace PhotoName

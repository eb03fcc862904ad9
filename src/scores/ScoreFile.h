#pragma once

#include "scores/ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The score file: ten lines `"name",points,board` CR LF, one byte per character in Windows-1252.
// Pure functions; reading and writing the file itself is ScoreStore's job.
namespace ScoreFile {

// Reads records from the file's bytes into the list: record k goes to slot k;
// slots after the last record read keep the values they held.
// Damaged input never fails: bad numbers read as 0, missing fields as 0 or an empty name.
// Names read as serialize would write them, so a list reads back the same after a save.
void parseInto(const QByteArray &bytes, TopTien &list);

// The exact bytes of the file. A name's double quote becomes ' and control characters
// become spaces, so a record can never break; characters Windows-1252 lacks become '?'.
QByteArray serialize(const TopTien &list);

// "k. name<padded to 25>  points    board"; slot 1..10 (slot 10 has no space after the dot).
QString displayLine(int slot, const ScoreEntry &entry);
QStringList displayLines(const TopTien &list); // ten lines

} // namespace ScoreFile

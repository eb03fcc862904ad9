#pragma once

#include "learning/ProgressBook.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The progress as text: UTF-8, fields split by ';', one row per player and name under the header
// below. A field holding ';', a quote or a line break is quoted, its quotes doubled, so any
// player or photo name reads back exactly.
namespace ProgressCsv {

inline constexpr char header[] = "speler;naam;gevraagd;goed;laatst;doos";
// A progress file larger than this is not read: thousands of players and names fit in it.
inline constexpr qsizetype sizeLimit = 4 * 1024 * 1024;

QByteArray write(const ProgressBook &book);
// The book the text holds, or nothing when it is damaged: another header, a row that does not
// parse, a number out of range, a date that is none, a player and name twice, bad UTF-8, or
// more than sizeLimit bytes.
std::optional<ProgressBook> read(QByteArrayView text);

} // namespace ProgressCsv

#pragma once

#include <QString>

// A name as every board shows it: at most `shownNameLength` characters, a longer one cut and
// ending in "…". The whole name is kept for the answer check and for speech.
inline constexpr int shownNameLength = 20;
QString shownName(const QString &name);

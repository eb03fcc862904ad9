#pragma once

#include <QString>

// Every turn one of five tables gives each of the fourteen faces a first name, so the child has
// to remember this turn's names rather than learn them once.
namespace NameTables {

constexpr int tableCount = 5;
constexpr int faceCount = 14;

// The name of face number `face` (0..13) in table `table` (1..5); a null string outside those.
QString geefNaam(int table, int face);

} // namespace NameTables

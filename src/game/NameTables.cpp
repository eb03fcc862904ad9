/*
 * Gives a face's first name from a fixed table of fourteen rows by five columns. The 1-based table
 * number is turned into a column index, and anything out of range gives a null string. Columns 3
 * and 4 hold the same names.
 */
#include "game/NameTables.h"

namespace NameTables {

namespace {

// Rows are face numbers, columns the tables 1 to 5.
constexpr const char *naamTabel[faceCount][tableCount] = {
    {"Bart", "Nikki", "Joke", "Joke", "Jan"},
    {"Lisa", "Mieke", "Sandra", "Sandra", "Nikki"},
    {"Jan", "Samira", "Mieke", "Mieke", "Samira"},
    {"Mieke", "Sandra", "Fenna", "Fenna", "Joke"},
    {"Sander", "Bart", "Samira", "Samira", "Sander"},
    {"Joke", "Wout", "Kemal", "Kemal", "Bart"},
    {"Kemal", "Robbe", "Bart", "Bart", "Robbe"},
    {"Samira", "Jan", "Nikki", "Nikki", "Mieke"},
    {"Robbe", "Lisa", "Sander", "Sander", "Lisa"},
    {"Sandra", "Sander", "Lotte", "Lotte", "Fenna"},
    {"Lotte", "Kemal", "Jan", "Jan", "Sandra"},
    {"Fenna", "Lotte", "Wout", "Wout", "Kemal"},
    {"Nikki", "Joke", "Robbe", "Robbe", "Lotte"},
    {"Wout", "Fenna", "Lisa", "Lisa", "Wout"},
};

} // namespace

QString geefNaam(int table, int face)
{
    if (table < 1 || table > tableCount || face < 0 || face >= faceCount)
        return {};
    // Table 1 reads column 0, so geefNaam(2, 0) gives "Nikki".
    return QString::fromLatin1(naamTabel[face][table - 1]);
}

} // namespace NameTables

/*
 * Turns a ProgressBook into semicolon-separated text and back. write emits the header row, then
 * one row per entry in the book's key order: player, name, asked, right, last-asked time and box,
 * quoting text fields that need it. read checks the size, strips a UTF-8 byte order mark, refuses
 * text that is not valid UTF-8, splits the rest into rows, demands the header exactly, then parses
 * every row strictly. Any bad row, count or duplicate rejects the whole file instead of being
 * skipped. Times go both ways as UTC to the second.
 */
#include "learning/ProgressCsv.h"

#include <QStringDecoder>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace ProgressCsv {

namespace {

// Each data row holds player, name, asked, right, last-asked time and box, in that order, as write
// emits them.
constexpr int columns = 6;
// Nine digits reach at most 999999999, which still fits in an int, so count cannot overflow.
constexpr qsizetype maxDigits = 9;

// Writes the field as UTF-8, wrapped in quotes only when it holds a semicolon, quote or line
// break; each inner quote is doubled, so a"b becomes "a""b".
void appendField(QByteArray &out, const QString &field)
{
    const QByteArray bytes = field.toUtf8();
    const bool quoted = bytes.contains(';') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r');
    if (!quoted) {
        out += bytes;
        return;
    }
    out += '"';
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// ISO 8601 in UTC to the second, as 2026-03-02T09:30:15Z; written by hand, as Qt's own takes a
// good part of a save of thousands of rows.
QByteArray isoText(const QDateTime &when)
{
    // Skips the conversion when the time is already UTC, as NameProgress stores it.
    const QDateTime utc = when.timeSpec() == Qt::UTC ? when : when.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    // Years outside 1 to 9999 cannot fit the four-digit pattern, so they go through Qt's own
    // format instead.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return utc.toString(Qt::ISODate).toLatin1();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year(), date.month(), date.day(),
                  time.hour(), time.minute(), time.second());
    return QByteArray(text);
}

// The digits of `field` from `from`, `count` of them, or -1.
int digitsAt(const QByteArray &field, qsizetype from, qsizetype count)
{
    // moment checks the field's length first, so every index read here lies inside it; at most
    // four digits are read, so there is no overflow.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Splits the text into rows of fields; false when a quote is out of place or a line break is
// a lone carriage return.
bool splitRows(QByteArrayView text, std::vector<std::vector<QByteArray>> &rows)
{
    // Each outer pass reads one row. Fields end at a semicolon and a row ends at \n or \r\n, so
    // text ending in a line break gives no empty last row.
    std::vector<QByteArray> row;
    QByteArray field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        row.clear();
        for (;;) {
            field.clear();
            // A quoted field runs to the next lone quote, and a doubled quote inside stands for
            // one quote; text that ends inside the quotes fails.
            if (i < n && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= n)
                        return false;
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i++];
                }
            } else {
                const qsizetype start = i;
                // An unquoted field runs to a semicolon or line break; a quote inside it is
                // refused, since write would have quoted such a field.
                while (i < n && text[i] != ';' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"')
                        return false;
                    ++i;
                }
                field = text.sliced(start, i - start).toByteArray();
            }
            row.push_back(field);
            // Text without a final line break still closes its last row; a trailing semicolon
            // leaves an empty last field.
            if (i >= n)
                break;
            if (text[i] == ';') {
                ++i;
                continue;
            }
            // A carriage return counts only as the first half of \r\n.
            if (text[i] == '\r') {
                if (i + 1 >= n || text[i + 1] != '\n')
                    return false;
                ++i;
            }
            // Only a line break may follow here, which also refuses text after a closing quote, as
            // in "a"b.
            if (text[i] != '\n')
                return false;
            ++i;
            break;
        }
        rows.push_back(row);
    }
    return true;
}

std::optional<int> count(const QByteArray &field)
{
    // Empty fields, signs and more than nine digits are refused, so every accepted count lies from
    // 0 to 999999999.
    if (field.isEmpty() || field.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<QDateTime> moment(const QByteArray &field)
{
    // What this program writes, read at once; anything else ISO 8601 through Qt.
    if (field.size() == 20 && field[4] == '-' && field[7] == '-' && field[10] == 'T' && field[13] == ':'
        && field[16] == ':' && field[19] == 'Z') {
        // Fast path for exactly the 20-character form isoText writes, such as
        // 2026-03-02T09:30:15Z; each part must be all digits.
        const std::array<int, 6> parts{digitsAt(field, 0, 4),  digitsAt(field, 5, 2),  digitsAt(field, 8, 2),
                                       digitsAt(field, 11, 2), digitsAt(field, 14, 2), digitsAt(field, 17, 2)};
        if (std::any_of(parts.begin(), parts.end(), [](int part) { return part < 0; }))
            return std::nullopt;
        const QDate date(parts[0], parts[1], parts[2]);
        const QTime time(parts[3], parts[4], parts[5]);
        // QDate and QTime refuse impossible values, such as month 13 or hour 24.
        if (!date.isValid() || !time.isValid() || date.year() < 1)
            return std::nullopt;
        return QDateTime(date, time, QTimeZone::utc());
    }
    // Other ISO 8601 forms, such as one with an offset, are parsed by Qt and converted to UTC
    // below.
    const QDateTime read = QDateTime::fromString(QString::fromLatin1(field), Qt::ISODate);
    if (!read.isValid())
        return std::nullopt;
    // To the second, in UTC, as it is written.
    const QDateTime utc = read.toUTC();
    // Four-digit years only, so it is written back the same way.
    if (utc.date().year() < 1 || utc.date().year() > 9999)
        return std::nullopt;
    // Milliseconds are dropped, matching what isoText writes.
    return QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()),
                     QTimeZone::utc());
}

} // namespace

QByteArray write(const ProgressBook &book)
{
    // The header comes first, then one line per row in the book's key order, so equal books give
    // equal bytes.
    QByteArray out(header);
    // Reserves about 64 bytes per row plus the header and its line break, so the buffer need not
    // grow row by row.
    out.reserve(qsizetype(book.rows().size()) * 64 + out.size() + 1);
    out += '\n';
    for (const auto &[key, progress] : book.rows()) {
        appendField(out, key.first);
        out += ';';
        appendField(out, key.second);
        out += ';';
        out += QByteArray::number(progress.asked);
        out += ';';
        out += QByteArray::number(progress.right);
        out += ';';
        out += isoText(progress.last);
        out += ';';
        out += QByteArray::number(progress.box);
        out += '\n';
    }
    return out;
}

std::optional<ProgressBook> read(QByteArrayView text)
{
    // Text larger than the limit is refused before any decoding.
    if (text.size() > sizeLimit)
        return std::nullopt;
    // A spreadsheet may have saved it with a byte order mark.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // Stateless decoding of the whole text only checks that it is valid UTF-8; the rows are split
    // from the bytes themselves.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (utf8.hasError())
        return std::nullopt;

    std::vector<std::vector<QByteArray>> rows;
    if (!splitRows(text, rows) || rows.empty())
        return std::nullopt;
    // The first row must match the header field for field, in count and in bytes.
    const QList<QByteArray> headerFields = QByteArray(header).split(';');
    if (rows.front().size() != std::size_t(headerFields.size()))
        return std::nullopt;
    for (std::size_t c = 0; c < rows.front().size(); ++c) {
        if (rows.front()[c] != headerFields[qsizetype(c)])
            return std::nullopt;
    }

    ProgressBook book;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<QByteArray> &row = rows[r];
        // A row with the wrong number of fields rejects the whole file rather than being skipped.
        if (row.size() != columns)
            return std::nullopt;
        const auto asked = count(row[2]);
        const auto right = count(row[3]);
        const auto when = moment(row[4]);
        const auto box = count(row[5]);
        // A row is refused when right exceeds asked or the box lies outside 1 to 5, the ranges
        // NameProgress keeps.
        if (!asked || !right || !when || !box || *right > *asked || *box < NameProgress::firstBox
            || *box > NameProgress::lastBox)
            return std::nullopt;
        // A second row for the same player and name rejects the file, since insert keeps the
        // first.
        if (!book.insert(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), NameProgress{*asked, *right, *box, *when}))
            return std::nullopt;
    }
    return book;
}

} // namespace ProgressCsv

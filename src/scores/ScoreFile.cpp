#include "scores/ScoreFile.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

constexpr qsizetype kSlots = 10;
constexpr qsizetype kNameWidth = 25;
// Twelve digits is far beyond any real score and keeps every value well inside a qint64.
constexpr qsizetype kMaxDigits = 12;

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

// A name may not hold control characters: they would break the record on the next save,
// and on screen they show as nothing useful.
QString cleanName(QString name)
{
    for (QChar &c : name) {
        if (isControl(c.unicode()))
            c = QLatin1Char(' ');
    }
    return name;
}

// The name as the file can hold it. Applied on reading too: a name written unquoted may hold a
// double quote, and it must read back the same after the next save.
QString fileName(const QString &naam)
{
    QString name = cleanName(naam);
    name.replace(QLatin1Char('"'), QLatin1Char('\''));
    return name;
}

// Reads one field starting at pos and leaves pos after the comma that ends it (or at the end).
// A quoted field runs to the next quote; what follows up to the comma is ignored.
QByteArrayView takeField(QByteArrayView line, qsizetype &pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    QByteArrayView field;
    qsizetype comma;
    if (pos < line.size() && line[pos] == '"') {
        const qsizetype close = line.indexOf('"', pos + 1);
        if (close < 0) {
            field = line.sliced(pos + 1);
            comma = -1;
        } else {
            field = line.sliced(pos + 1, close - pos - 1);
            comma = line.indexOf(',', close + 1);
        }
    } else {
        comma = line.indexOf(',', pos);
        field = trimmed(line.sliced(pos, (comma < 0 ? line.size() : comma) - pos));
    }
    pos = comma < 0 ? line.size() : comma + 1;
    return field;
}

// Whole decimal numbers only, optionally with a fraction of zeros ("12.0"); anything else is 0.
qint64 toNumber(QByteArrayView field)
{
    field = trimmed(field);
    const qsizetype dot = field.indexOf('.');
    if (dot >= 0) {
        for (const char c : field.sliced(dot + 1)) {
            if (c != '0')
                return 0;
        }
        field = field.first(dot);
    }
    if (field.isEmpty())
        return 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return 0;
    }
    while (field.size() > 1 && field.front() == '0')
        field = field.sliced(1);
    if (field.size() > kMaxDigits)
        return 0;
    qint64 value = 0;
    for (const char c : field)
        value = value * 10 + (c - '0');
    return value;
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text)
{
    // Composed first: an "ë" typed as e and a combining diaeresis is a letter the file has.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    std::optional<QStringEncoder> encoder;
    QByteArray bytes;
    bytes.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const char16_t c = composed[i].unicode();
        // Windows-1252 is Latin-1 but for 0x80 to 0x9F, where control characters would be.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.append(char(c));
            continue;
        }
        // The rest goes to the converter one character at a time: it silently drops some it
        // cannot map (joiners, direction marks), and a name of only those would vanish.
        QStringView character = QStringView(composed).sliced(i, 1);
        if (QChar::isHighSurrogate(c) && i + 1 < composed.size() && composed[i + 1].isLowSurrogate())
            character = QStringView(composed).sliced(i++, 2);
        if (!encoder)
            encoder.emplace("windows-1252");
        const QByteArray one = encoder->isValid() ? QByteArray(encoder->encode(character)) : QByteArray();
        // The converter writes SUB (0x1A) for what it cannot map.
        bytes.append(one.size() == 1 && one.front() != '\x1a' ? one.front() : '?');
    }
    return bytes;
}

} // namespace

namespace ScoreFile {

void parseInto(const QByteArray &bytes, TopTien &list)
{
    const QByteArrayView all(bytes);
    qsizetype slot = 0;
    qsizetype start = 0;
    while (slot < kSlots && start < all.size()) {
        const qsizetype end = all.indexOf('\n', start);
        QByteArrayView line = all.sliced(start, (end < 0 ? all.size() : end) - start);
        start = end < 0 ? all.size() : end + 1;
        if (trimmed(line).isEmpty())
            continue;
        if (line.endsWith('\r'))
            line.chop(1);

        qsizetype pos = 0;
        ScoreEntry &entry = list[size_t(slot++)];
        entry.naam = fileName(decode(takeField(line, pos)));
        entry.score = toNumber(takeField(line, pos));
        entry.bord = toNumber(takeField(line, pos));
    }
}

QByteArray serialize(const TopTien &list)
{
    QByteArray bytes;
    for (const ScoreEntry &entry : list) {
        bytes += '"';
        bytes += encode(fileName(entry.naam));
        bytes += "\",";
        bytes += QByteArray::number(qMax<qint64>(entry.score, 0));
        bytes += ',';
        bytes += QByteArray::number(qMax<qint64>(entry.bord, 0));
        bytes += "\r\n";
    }
    return bytes;
}

QString displayLine(int slot, const ScoreEntry &entry)
{
    QString line = QString::number(slot) + (slot < 10 ? QStringLiteral(". ") : QStringLiteral("."));
    line += entry.naam.leftJustified(kNameWidth, QLatin1Char(' '));
    line += QStringLiteral("  ") + QString::number(entry.score);
    line += QStringLiteral("    ") + QString::number(entry.bord);
    return line;
}

QStringList displayLines(const TopTien &list)
{
    QStringList lines;
    lines.reserve(kSlots);
    for (qsizetype i = 0; i < kSlots; ++i)
        lines.append(displayLine(int(i) + 1, list[size_t(i)]));
    return lines;
}

} // namespace ScoreFile

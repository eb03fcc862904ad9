/*
 * Converts file names between disk bytes and QString without loss: fromBytes decodes well-formed
 * UTF-8 and keeps every other byte as the code unit 0xDC00 plus that byte, toBytes writes such
 * units back as those raw bytes, and shown replaces them with U+FFFD for display.
 */
#include "photos/FileNames.h"

namespace FileNames {

namespace {

constexpr char16_t oddByteBase = 0xDC00;

bool isOddByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

bool continuation(QByteArrayView bytes, qsizetype at, quint8 low = 0x80, quint8 high = 0xBF)
{
    if (at >= bytes.size())
        return false;
    const auto b = quint8(bytes[at]);
    return b >= low && b <= high;
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0.
int sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto b = quint8(bytes[at]);
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return continuation(bytes, at + 1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // No overlong forms and no surrogates, which are not characters in UTF-8.
        const quint8 low = b == 0xE0 ? 0xA0 : 0x80;
        const quint8 high = b == 0xED ? 0x9F : 0xBF;
        return continuation(bytes, at + 1, low, high) && continuation(bytes, at + 2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // 0xF0 needs a second byte from 0x90 to refuse overlong forms, and 0xF4 one up to 0x8F so
        // nothing passes U+10FFFF.
        const quint8 low = b == 0xF0 ? 0x90 : 0x80;
        const quint8 high = b == 0xF4 ? 0x8F : 0xBF;
        return continuation(bytes, at + 1, low, high) && continuation(bytes, at + 2)
                && continuation(bytes, at + 3)
            ? 4
            : 0;
    }
    // Reached by a lone continuation byte 0x80..0xBF, by 0xC0 and 0xC1, which could only start
    // overlong forms, and by 0xF5..0xFF.
    return 0;
}

} // namespace

QString fromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const int length = sequenceLength(bytes, at);
        if (length == 0) {
            // Any byte below 0x80 has length 1, so only bytes 0x80 and up arrive here and the unit
            // falls in U+DC80..U+DCFF; in "Zo\xeb.jpg" the 0xEB is followed by '.', not a
            // continuation byte, and becomes U+DCEB.
            name.append(QChar(char16_t(oddByteBase + quint8(bytes[at]))));
            ++at;
            continue;
        }
        name.append(QString::fromUtf8(bytes.sliced(at, length)));
        at += length;
    }
    return name;
}

QByteArray toBytes(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        if (!isOddByte(unit))
            continue;
        // A lone trail surrogate is never half of a pair when it follows no lead surrogate.
        if (i > 0 && name.at(i - 1).isHighSurrogate())
            continue;
        // Each lone unit ends a run: the text since the previous one goes out as UTF-8, then the
        // unit yields its byte, U+DCEB giving 0xEB.
        bytes.append(QStringView(name).sliced(runStart, i - runStart).toUtf8());
        bytes.append(char(unit - oddByteBase));
        runStart = i + 1;
    }
    bytes.append(QStringView(name).sliced(runStart).toUtf8());
    return bytes;
}

QString shown(const QString &name)
{
    QString text = name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isOddByte(text.at(i).unicode()) && !(i > 0 && text.at(i - 1).isHighSurrogate()))
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace FileNames

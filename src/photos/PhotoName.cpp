#include "photos/PhotoName.h"

#include <QRegularExpression>

#include <algorithm>

namespace PhotoName {

namespace {

struct Parsed
{
    QString name;
    QString spoken;
};

QString withoutCopyNumber(const QString &text)
{
    static const QRegularExpression copyNumber(QStringLiteral("(?:\\s*\\(\\d+\\)|[ _]+\\d+)$"));
    QString shorter = text;
    shorter.remove(copyNumber);
    return shorter.trimmed();
}

// A character that shows as something: a letter, a digit, a symbol or a mark of punctuation
// other than those that join words in file names.
bool isVisible(char32_t c)
{
    if (QChar::isLetterOrNumber(c) || QChar::isSymbol(c))
        return true;
    return QChar::isPunct(c) && c != U'.' && c != U'_' && c != U'-';
}

bool hasVisible(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return std::any_of(characters.begin(), characters.end(), [](uint c) { return isVisible(char32_t(c)); });
}

Parsed parse(const QString &fileName)
{
    QString text = fileName;
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        text.truncate(dot);
    // Copies from another computer may spell accents as separate marks; line breaks and tabs
    // become plain spaces, and other control characters (a bell) are dropped.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && !c.isSpace(); });
    text = text.normalized(QString::NormalizationForm_C).simplified();

    Parsed parsed;
    QString name = withoutCopyNumber(text);
    if (name.isEmpty())
        name = text;  // "_2" or "(3)": the number is all there is
    // "Sophie [Sofie]": the part in brackets is how the name is said.
    static const QRegularExpression pronounced(QStringLiteral("^(.*?)\\s*\\[([^\\[\\]]*)\\]$"));
    if (const QRegularExpressionMatch match = pronounced.match(name); match.hasMatch()) {
        const QString said = match.captured(2).simplified();
        const QString before = withoutCopyNumber(match.captured(1));
        if (hasVisible(said))
            parsed.spoken = said;
        // "[Sofie]" alone is both the name and how it is said; "Sophie []" says nothing more.
        if (hasVisible(before))
            name = before;
        else if (!parsed.spoken.isEmpty())
            name = said;
    }
    if (!hasVisible(name))
        return {};
    parsed.name = name;
    if (parsed.spoken.isEmpty())
        parsed.spoken = name;
    return parsed;
}

} // namespace

QString fromFileName(const QString &fileName)
{
    return parse(fileName).name;
}

QString spokenFromFileName(const QString &fileName)
{
    return parse(fileName).spoken;
}

bool samePerson(const QString &a, const QString &b)
{
    return personKey(a) == personKey(b);
}

QString personKey(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace PhotoName

#include "photos/PhotoName.h"

#include <QRegularExpression>

namespace PhotoName {

QString fromFileName(const QString &fileName)
{
    QString name = fileName;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    // Copies from another computer may spell accents as separate marks; line breaks and tabs
    // in a file name become plain spaces.
    name = name.normalized(QString::NormalizationForm_C).simplified();

    static const QRegularExpression copyNumber(QStringLiteral("(?:\\s*\\(\\d+\\)|[ _]+\\d+)$"));
    const QString withoutNumber = name;
    name.remove(copyNumber);
    name = name.trimmed();
    if (name.isEmpty())
        name = withoutNumber;  // "_2" or "(3)": the number is all there is

    static const QRegularExpression nothingToSay(QStringLiteral("^[\\s._\\-]*$"));
    if (nothingToSay.match(name).hasMatch())
        return {};
    return name;
}

bool samePerson(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace PhotoName

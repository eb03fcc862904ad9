#include "game/PlaySettings.h"

#include <QSettings>

namespace {

const QString speechKey = QStringLiteral("namen_uitspreken");
const QString tempoKey = QStringLiteral("tempo");

} // namespace

PlaySettingsStore::PlaySettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

PlaySettings PlaySettingsStore::load() const
{
    if (m_filePath.isEmpty())
        return m_inMemory;
    PlaySettings settings;
    const QSettings file(m_filePath, QSettings::IniFormat);
    // QVariant would read any other text as true: only the two words QSettings writes count.
    const QString speech = file.value(speechKey).toString();
    if (speech == QLatin1String("true") || speech == QLatin1String("false"))
        settings.speechOn = speech == QLatin1String("true");
    settings.tempo = tempoFromWord(file.value(tempoKey).toString()).value_or(settings.tempo);
    return settings;
}

void PlaySettingsStore::save(const PlaySettings &settings)
{
    m_inMemory = settings;
    if (m_filePath.isEmpty())
        return;
    // QSettings replaces the file through a temporary copy, so a failed write leaves the old one.
    QSettings file(m_filePath, QSettings::IniFormat);
    file.setValue(speechKey, settings.speechOn);
    file.setValue(tempoKey, tempoWord(settings.tempo));
    file.sync();
}

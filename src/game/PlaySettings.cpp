#include "game/PlaySettings.h"

#include <QSettings>

namespace {

const QString speechKey = QStringLiteral("namen_uitspreken");
const QString tempoKey = QStringLiteral("tempo");
const QString ownPhotosKey = QStringLiteral("eigenFotos");

// QVariant would read any other text as true: only the two words QSettings writes count.
void readSwitch(const QSettings &file, const QString &key, bool &value)
{
    const QString word = file.value(key).toString();
    if (word == QLatin1String("true") || word == QLatin1String("false"))
        value = word == QLatin1String("true");
}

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
    readSwitch(file, speechKey, settings.speechOn);
    readSwitch(file, ownPhotosKey, settings.ownPhotos);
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
    file.setValue(ownPhotosKey, settings.ownPhotos);
    file.sync();
}

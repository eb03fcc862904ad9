#include "game/PlaySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Only the two words the file is written with count: anything else leaves the setting as it was.
bool readSwitch(QByteArrayView word, bool &value)
{
    if (word != "true" && word != "false")
        return false;
    value = word == "true";
    return true;
}

} // namespace

PlaySettingsStore::PlaySettingsStore(QString filePath, PlaySettings defaults, QStringList locked)
    : m_filePath(std::move(filePath))
    , m_defaults(defaults)
    , m_locked(std::move(locked))
{
}

void PlaySettingsStore::forEachValue(QByteArrayView bytes, const ValueVisitor &visit)
{
    bool inGeneral = true;  // keys before any section belong to [General]
    for (QByteArrayView line : QByteArray::fromRawData(bytes.data(), bytes.size()).split('\n')) {
        line = line.trimmed();
        if (line.startsWith(';') || line.startsWith('#'))
            continue;  // a comment, as an administrator may write
        if (line.startsWith('[')) {
            inGeneral = line == "[General]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGeneral || equals <= 0)
            continue;
        const QByteArrayView key = line.first(equals).trimmed();
        QByteArrayView value = line.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        visit(key, value);
    }
}

bool PlaySettingsStore::readValue(PlaySettings &settings, QByteArrayView key, QByteArrayView value)
{
    const QString name = QString::fromUtf8(key);
    if (name == SettingKeys::speech)
        return readSwitch(value, settings.speechOn);
    if (name == SettingKeys::ownPhotos)
        return readSwitch(value, settings.ownPhotos);
    if (name == SettingKeys::tempo) {
        const std::optional<Tempo> tempo = tempoFromWord(QString::fromUtf8(value));
        settings.tempo = tempo.value_or(settings.tempo);
        return tempo.has_value();
    }
    return true;
}

PlaySettings PlaySettingsStore::parse(QByteArrayView bytes, PlaySettings defaults)
{
    PlaySettings settings = defaults;
    forEachValue(bytes, [&settings](QByteArrayView key, QByteArrayView value) { readValue(settings, key, value); });
    return settings;
}

QByteArray PlaySettingsStore::serialize(const PlaySettings &settings, const QStringList &leftOut)
{
    const auto word = [](bool on) { return on ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); };
    QByteArray bytes = QByteArrayLiteral("[General]\n");
    const auto line = [&](const QString &key, const QByteArray &value) {
        if (!leftOut.contains(key))
            bytes += key.toUtf8() + '=' + value + '\n';
    };
    line(SettingKeys::ownPhotos, word(settings.ownPhotos));
    line(SettingKeys::speech, word(settings.speechOn));
    line(SettingKeys::tempo, tempoWord(settings.tempo).toUtf8());
    return bytes;
}

PlaySettings PlaySettingsStore::withLocks(PlaySettings settings) const
{
    if (isLocked(SettingKeys::speech))
        settings.speechOn = m_defaults.speechOn;
    if (isLocked(SettingKeys::tempo))
        settings.tempo = m_defaults.tempo;
    if (isLocked(SettingKeys::ownPhotos))
        settings.ownPhotos = m_defaults.ownPhotos;
    return settings;
}

PlaySettings PlaySettingsStore::load() const
{
    if (m_saved)
        return *m_saved;
    if (m_filePath.isEmpty())
        return m_defaults;
    // Not a file (a folder, a pipe that would wait for a writer): the defaults.
    const QFileInfo info(m_filePath);
    if (!info.isFile())
        return m_defaults;
    if (info.size() > sizeLimit) {
        const QString aside = m_filePath + QStringLiteral(".kapot");
        QFile::remove(aside);
        QFile::rename(m_filePath, aside);
        return m_defaults;
    }
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return m_defaults;
    return withLocks(parse(file.read(sizeLimit), m_defaults));
}

void PlaySettingsStore::save(const PlaySettings &settings)
{
    m_saved = withLocks(settings);
    if (m_filePath.isEmpty())
        return;
    // Written whole beside the file and renamed over it: a failed write leaves the old one.
    // A locked key is left out: should the school unlock it, its default reaches this player.
    const QByteArray bytes = serialize(*m_saved, m_locked);
    QSaveFile file(m_filePath);
    const bool folderThere = QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    const bool kept = folderThere && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.flush() && file.commit();
    m_couldNotKeep = !kept;
    // Said once until a save works again: every switch on the panel saves.
    const QString kind = QStringLiteral("settings");
    if (kept)
        m_problems.over(kind);
    else
        m_problems.once(kind, QStringLiteral("kan de instellingen niet bewaren in %1: %2; ze gelden alleen voor dit spel")
                                  .arg(QDir::toNativeSeparators(m_filePath),
                                       folderThere ? file.errorString() : QStringLiteral("de map is niet te maken")));
}

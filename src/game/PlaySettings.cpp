#include "game/PlaySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray speechKey = QByteArrayLiteral("namen_uitspreken");
const QByteArray tempoKey = QByteArrayLiteral("tempo");
const QByteArray ownPhotosKey = QByteArrayLiteral("eigenFotos");

// Only the two words the file is written with count: anything else leaves the default.
void readSwitch(QByteArrayView word, bool &value)
{
    if (word == "true" || word == "false")
        value = word == "true";
}

} // namespace

PlaySettingsStore::PlaySettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

PlaySettings PlaySettingsStore::parse(QByteArrayView bytes)
{
    PlaySettings settings;
    bool inGeneral = true;  // keys before any section belong to [General]
    for (QByteArrayView line : QByteArray::fromRawData(bytes.data(), bytes.size()).split('\n')) {
        line = line.trimmed();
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
        if (key == speechKey)
            readSwitch(value, settings.speechOn);
        else if (key == ownPhotosKey)
            readSwitch(value, settings.ownPhotos);
        else if (key == tempoKey)
            settings.tempo = tempoFromWord(QString::fromUtf8(value)).value_or(settings.tempo);
    }
    return settings;
}

QByteArray PlaySettingsStore::serialize(const PlaySettings &settings)
{
    const auto word = [](bool on) { return on ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); };
    return QByteArrayLiteral("[General]\n") + ownPhotosKey + '=' + word(settings.ownPhotos) + '\n' + speechKey + '='
        + word(settings.speechOn) + '\n' + tempoKey + '=' + tempoWord(settings.tempo).toUtf8() + '\n';
}

PlaySettings PlaySettingsStore::load() const
{
    if (m_saved)
        return *m_saved;
    if (m_filePath.isEmpty())
        return {};
    // Not a file (a folder, a pipe that would wait for a writer): the defaults.
    const QFileInfo info(m_filePath);
    if (!info.isFile())
        return {};
    if (info.size() > sizeLimit) {
        const QString aside = m_filePath + QStringLiteral(".kapot");
        QFile::remove(aside);
        QFile::rename(m_filePath, aside);
        return {};
    }
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.read(sizeLimit));
}

void PlaySettingsStore::save(const PlaySettings &settings)
{
    m_saved = settings;
    if (m_filePath.isEmpty())
        return;
    // Written whole beside the file and renamed over it: a failed write leaves the old one.
    const QByteArray bytes = serialize(settings);
    QSaveFile file(m_filePath);
    const bool kept = QDir().mkpath(QFileInfo(m_filePath).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size() && file.flush() && file.commit();
    m_couldNotKeep = !kept;
}

/*
 * Keeps the recent players in an INI file, read and written through QSettings as an array of name
 * and face entries. The constructor loads once. remember moves a player to the front, trims the
 * list to mostKept and rewrites the whole file, so the file's order is most recent first.
 */
#include "learning/PlayerList.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString group = QStringLiteral("spelers");
const QString nameKey = QStringLiteral("naam");
const QString faceKey = QStringLiteral("gezicht");

bool sensibleName(const QString &name)
{
    // Blank or whitespace-only names, and names longer than longestName UTF-16 units, are refused
    // both when read and when remembered.
    return !name.trimmed().isEmpty() && name.size() <= PlayerList::longestName;
}

} // namespace

PlayerList::PlayerList(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

void PlayerList::load()
{
    const QFileInfo info(m_filePath);
    if (m_filePath.isEmpty() || !info.isFile() || info.size() > sizeLimit)
        return;
    QSettings file(m_filePath, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return;
    const int count = file.beginReadArray(group);
    // At most 48 entries are read, and reading stops once 12 are kept; a repeated name keeps its
    // first, most recent entry.
    for (int i = 0; i < std::min(count, 4 * mostKept) && m_players.size() < mostKept; ++i) {
        file.setArrayIndex(i);
        const QVariant name = file.value(nameKey);
        if (name.typeId() != QMetaType::QString || !sensibleName(name.toString()) || find(name.toString()))
            continue;
        bool isNumber = false;
        int face = file.value(faceKey, -1).toInt(&isNumber);
        // A missing or non-numeric face, or one outside -1 to 13, becomes -1 rather than dropping
        // the player.
        if (!isNumber || face < -1 || face >= drawnFaces)
            face = -1;
        m_players.append({name.toString(), face});
    }
    file.endArray();
}

void PlayerList::save() const
{
    if (m_filePath.isEmpty())
        return;
    QSettings file(m_filePath, QSettings::IniFormat);
    // Clearing first drops every old key, so no entries past the new count remain.
    file.clear();
    file.beginWriteArray(group, int(m_players.size()));
    for (int i = 0; i < m_players.size(); ++i) {
        file.setArrayIndex(i);
        file.setValue(nameKey, m_players[i].name);
        file.setValue(faceKey, m_players[i].face);
    }
    file.endArray();
    file.sync();
}

QList<PlayerList::Player> PlayerList::players() const
{
    return m_players;
}

const PlayerList::Player *PlayerList::find(const QString &name) const
{
    for (const Player &player : m_players)
        if (player.name == name)
            return &player;
    return nullptr;
}

void PlayerList::remember(const QString &name, int face)
{
    if (!sensibleName(name))
        return;
    const Player *before = find(name);
    // A valid face wins; -1 or an out-of-range face keeps the one chosen before, so a player who
    // chose 3 keeps 3.
    const int kept = face >= 0 && face < drawnFaces ? face : before ? before->face : -1;
    m_players.removeIf([&name](const Player &player) { return player.name == name; });
    m_players.prepend({name, kept});
    while (m_players.size() > mostKept)
        m_players.removeLast();
    save();
}

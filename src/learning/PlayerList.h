#pragma once

#include <QList>
#include <QString>

// Who played on this computer account before, most recent first, each with the drawn face they
// chose (or none). Kept in a small settings file of its own; a missing or damaged file is an
// empty list, and an entry that makes no sense is left out.
class PlayerList
{
public:
    struct Player
    {
        QString name;
        int face = -1;  // one of the drawn faces, or -1 when none was chosen

        friend bool operator==(const Player &, const Player &) = default;
    };

    static constexpr int mostKept = 12;
    static constexpr int longestName = 15;
    static constexpr int drawnFaces = 14;
    // Larger than this, the file is none the game wrote.
    static constexpr qint64 sizeLimit = 16 * 1024;

    // An empty path keeps the list for this run only.
    explicit PlayerList(QString filePath);

    QList<Player> players() const;
    const Player *find(const QString &name) const;
    // `name` played now: first in the list, with `face` (or the face chosen before when -1).
    void remember(const QString &name, int face);

private:
    void load();
    void save() const;

    QString m_filePath;
    QList<Player> m_players;
};

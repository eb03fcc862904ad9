#pragma once

#include <QHash>
#include <QRect>
#include <QString>

#include <mutex>
#include <optional>

// Where the head was found in each photo, kept per file so that a photo is looked at once,
// however many turns and sizes it is shown at. Safe to use from several threads at once.
class FoundHeads
{
public:
    // A photo's head in its upright pixels; nothing when no face was found in it.
    using Head = std::optional<QRect>;

    // Files remembered at most; beyond, the oldest looks are forgotten all together.
    static constexpr int keptFiles = 512;

    // The one the game's decoding uses.
    static FoundHeads &shared();

    // What was found in the file at `path` of `fileSize` bytes; nothing when it was not looked at
    // (or was changed since).
    std::optional<Head> lookUp(const QString &path, qint64 fileSize) const;
    void keep(const QString &path, qint64 fileSize, Head head);

private:
    struct Look
    {
        qint64 fileSize = 0;
        Head head;
    };

    mutable std::mutex m_mutex;
    QHash<QString, Look> m_looks;
};

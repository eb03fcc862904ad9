#pragma once

#include "core/ProblemReport.h"
#include "scores/ScoreEntry.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The score file on disk, one per process, shared by both boards and the top-10 window.
// Every load reads the file again: another copy of the game may have written it meanwhile.
class ScoreStore : public QObject
{
    Q_OBJECT

public:
    explicit ScoreStore(QString path, QObject *parent = nullptr);

    QString path() const;

    // Reads the file into list (ten empty slots when there is none), remembers and announces the
    // ten display lines. After a failed save it gives back that save's list instead (as the file
    // would have given it back), so the game goes on with what it has until a save succeeds.
    void load(TopTien &list);

    // Replaces the file atomically, creating its folder when needed. On failure: false, and one
    // line on standard error unless the save before failed too; nothing is thrown or shown. The
    // list is kept, so the next save (or retryUnsaved()) writes it with whatever came since.
    bool save(const TopTien &list);

    // Offers an entry to the list in the file: reads the file, places the entry when its points
    // earn a place, saves the list and reads it back as load() does. Gives the list as it now stands.
    TopTien offer(const ScoreEntry &entry);

    // Whether every score of this run is in the file: false from a failed save until one works.
    bool allKept() const { return !m_unsaved.has_value(); }
    // Saves once more what a failed save left; true when nothing is left unsaved.
    bool retryUnsaved();

    bool hasLoaded() const;        // true after the first load() of this run
    QStringList lastLines() const; // the ten display lines of the last load()

signals:
    void linesChanged(const QStringList &lines);

private:
    QString m_path;
    bool m_loaded = false;
    QStringList m_lastLines;
    std::optional<TopTien> m_unsaved;
    ProblemReport m_problems;
};

#pragma once

#include "learning/NameSchedule.h"
#include "learning/ProgressBook.h"
#include "learning/ProgressFile.h"

#include <QStringList>

#include <memory>

class Calendar;
class Chance;

// Teaching one player the names of a set of photos: the schedule picks each turn's faces, and
// every answer goes into the progress, which is saved at once.
class NameLearning
{
public:
    NameLearning(QString progressFile, const Calendar &calendar, Chance &chance);
    ~NameLearning();

    // A new game of `player` on faces named `names` (face by face), from what was kept of them.
    void begin(const QString &player, const QStringList &names);
    bool isPlaying(const QString &player, const QStringList &names) const;
    // The next turn's faces; none before begin().
    ScheduledTurn nextTurn(int places);
    // The answer on the asked face (a bar run out counts as wrong): kept and saved.
    void answered(bool right);

    const ProgressBook &progress() const { return m_book; }
    const NameSchedule *schedule() const { return m_schedule.get(); }
    bool lastSaveFailed() const { return m_saveFailed; }

private:
    ProgressFile m_file;
    const Calendar &m_calendar;
    Chance &m_chance;
    ProgressBook m_book;
    bool m_loaded = false;
    bool m_saveFailed = false;
    QString m_player;
    QStringList m_names;
    std::unique_ptr<NameSchedule> m_schedule;
    int m_askedFace = -1;
};

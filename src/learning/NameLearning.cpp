/*
 * Ties one player's game to the stored progress: begin loads the book once and seeds a
 * NameSchedule from each name's progress in the order of names, so schedule face i is names[i].
 * Each answer then updates both the schedule and the book and saves the file.
 */
#include "learning/NameLearning.h"

#include "learning/Calendar.h"

NameLearning::NameLearning(QString progressFile, const Calendar &calendar, Chance &chance)
    : m_file(std::move(progressFile))
    , m_calendar(calendar)
    , m_chance(chance)
{
}

NameLearning::~NameLearning() = default;

void NameLearning::begin(const QString &player, const QStringList &names)
{
    // Read at the first game, not while the program starts.
    if (!m_loaded) {
        // Loaded only once per object; later games reuse the book in memory.
        m_book = m_file.load();
        m_loaded = true;
    }
    m_player = player;
    m_names = names;
    std::vector<NameProgress> known;
    known.reserve(std::size_t(names.size()));
    for (const QString &name : names)
        known.push_back(m_book.of(player, name));
    m_schedule = std::make_unique<NameSchedule>(std::move(known), m_calendar, m_chance);
    m_askedFace = -1;
}

bool NameLearning::isPlaying(const QString &player, const QStringList &names) const
{
    return m_schedule && m_player == player && m_names == names;
}

ScheduledTurn NameLearning::nextTurn(int places)
{
    if (!m_schedule)
        return {};
    ScheduledTurn turn = m_schedule->nextTurn(places);
    m_askedFace = turn.askedFace;
    return turn;
}

void NameLearning::answered(bool right)
{
    if (!m_schedule || m_askedFace < 0 || m_askedFace >= m_names.size())
        return;
    m_schedule->answered(right);
    m_book.answer(m_player, m_names[m_askedFace], right, m_calendar.now());
    // Cleared so that a second answer on the same turn is neither kept nor saved again.
    m_askedFace = -1;
    m_saveFailed = !m_file.save(m_book);
}

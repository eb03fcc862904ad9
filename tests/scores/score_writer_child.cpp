// Saves growing score lists through ScoreStore until it is killed, printing each counter once its
// list is saved. Started and killed by test_crash_during_write.
//   score_writer_child <score file> <first counter>
#include "scores/GrowingScoreLists.h"
#include "scores/ScoreStore.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("gebruik: score_writer_child <scorebestand> <eerste teller>\n", stderr);
        return 2;
    }
    ScoreStore store(QString::fromLocal8Bit(argv[1]));
    qint64 counter = QByteArray(argv[2]).toLongLong();

    // Bounded, so a writer whose test died does not run on.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (!store.save(growingScoreList(counter)))
            return 1;
        const QByteArray line = QByteArray::number(counter) + '\n';
        if (write(STDOUT_FILENO, line.constData(), std::size_t(line.size())) != line.size())
            return 1;
        ++counter;
    }
    return 0;
}

/*
 * Checks PhotoDecodeQueue and TurnPictures with a scripted decode function in place of real image
 * decoding. ScriptedDecode runs on the queue's worker thread, records each path and thread, can
 * hold a path until the test releases it, and returns a null image for paths containing kapot and
 * a coloured one otherwise. Decoded results reach the test thread as queued signals, so deliver
 * waits for the queue to go idle and then dispatches posted events before the spies are read.
 * TurnPictures sits on top of the queue, gathering one turn's faces under a time budget and
 * standing placeholders in for faces that miss it.
 */
#include "photos/PhotoDecodeQueue.h"
#include "photos/TurnPictures.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace {

// A decode that records where it ran and can be held back, as a slow file on a network share.
struct ScriptedDecode
{
    // Records the call under the mutex, then waits until the path is no longer held; the wait
    // drops the mutex meanwhile, so release can take it from the test thread.
    QImage operator()(const QString &path, QSize size)
    {
        std::unique_lock lock(mutex);
        threads << QThread::currentThread();
        asked << path;
        released.wait(lock, [&] { return !held.contains(path); });
        if (path.contains(QStringLiteral("kapot")))
            return {};
        QImage image(size, QImage::Format_RGB32);
        // Bram is blue and every other path green, so a test can tell which picture landed in
        // which slot.
        image.fill(path.contains(QStringLiteral("Bram")) ? Qt::blue : Qt::green);
        return image;
    }

    // Removes the path under the lock, then wakes every waiting decode so each rechecks its own
    // path.
    void release(const QString &path)
    {
        {
            const std::lock_guard lock(mutex);
            held.removeAll(path);
        }
        released.notify_all();
    }

    std::mutex mutex;
    std::condition_variable released;
    QStringList held;
    QStringList asked;
    QList<QThread *> threads;
};

const QSize size(40, 50);

// Each face gets the full path, its last path segment as its name, and the shared 40 by 50 size.
std::vector<TurnPictures::Face> faces(const QStringList &paths)
{
    std::vector<TurnPictures::Face> list;
    for (const QString &path : paths)
        list.push_back({path, path.section(QLatin1Char('/'), -1), size});
    return list;
}

// Lets the decoder's queued answers in.
void deliver(PhotoDecodeQueue &decoder)
{
    // Waiting alone is not enough: results come as posted events on this thread and only reach the
    // spies once dispatched.
    decoder.waitUntilIdle();
    QCoreApplication::sendPostedEvents();
}

} // namespace

class TestPhotoDecodeQueue : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreDecodedOffTheCallingThreadAndComeBackInOrder()
    {
        ScriptedDecode script;
        // script is declared before the queue, so the queue and its worker are destroyed while the
        // decode they call still exists.
        PhotoDecodeQueue decoder([&](const QString &p, QSize s) { return script(p, s); });
        QSignalSpy decoded(&decoder, &PhotoDecodeQueue::decoded);
        const quint64 first = decoder.request(QStringLiteral("/f/Anna.jpg"), size);
        const quint64 second = decoder.request(QStringLiteral("/f/Bram.jpg"), size);
        deliver(decoder);
        QCOMPARE(decoded.size(), 2);
        // Each result carries the id that request returned, and results come back in request
        // order.
        QCOMPARE(decoded[0][0].toULongLong(), first);
        QCOMPARE(decoded[1][0].toULongLong(), second);
        QCOMPARE(decoded[1][1].value<QImage>().pixel(0, 0), QColor(Qt::blue).rgb());
        for (QThread *thread : script.threads)
            QVERIFY(thread != QThread::currentThread());
    }

    void aClearedQueueIsNotDecoded()
    {
        ScriptedDecode script;
        script.held << QStringLiteral("/f/Anna.jpg");
        PhotoDecodeQueue decoder([&](const QString &p, QSize s) { return script(p, s); });
        QSignalSpy decoded(&decoder, &PhotoDecodeQueue::decoded);
        decoder.request(QStringLiteral("/f/Anna.jpg"), size);
        // Waits until the worker has taken Anna and is blocked in her decode.
        QTRY_COMPARE(script.asked.size(), 1);  // Anna is being decoded
        decoder.request(QStringLiteral("/f/Bram.jpg"), size);
        // Bram is still waiting and is dropped; Anna is already running, is not interrupted, and
        // her result still arrives.
        decoder.clear();
        script.release(QStringLiteral("/f/Anna.jpg"));
        deliver(decoder);
        QCOMPARE(script.asked, QStringList({QStringLiteral("/f/Anna.jpg")}));
        QCOMPARE(decoded.size(), 1);
    }

    void aTurnShowsOnceEveryFaceIsDecoded()
    {
        ScriptedDecode script;
        PhotoDecodeQueue decoder([&](const QString &p, QSize s) { return script(p, s); });
        TurnPictures turn(decoder);
        QSignalSpy ready(&turn, &TurnPictures::ready);
        turn.start(faces({"/f/Anna.jpg", "/f/Bram.jpg", "/f/Cas.jpg"}));
        QVERIFY(turn.gathering());
        // The budget timer runs while the turn is gathering pictures.
        QVERIFY(turn.budgetTimer().isActive());
        deliver(decoder);
        QCOMPARE(ready.size(), 1);
        QVERIFY(!turn.gathering());
        QCOMPARE(turn.pictures().size(), std::size_t(3));
        QCOMPARE(turn.pictures()[1].pixel(0, 0), QColor(Qt::blue).rgb());
        QCOMPARE(turn.placeholderCount(), 0);

        // The same faces again: kept, ready at once, nothing decoded again.
        turn.start(faces({"/f/Cas.jpg", "/f/Anna.jpg"}));
        QCOMPARE(ready.size(), 2);
        QCOMPARE(script.asked.size(), 3);
    }

    // A face not decoded when the turn's budget is spent stands as a placeholder with its name;
    // so does one whose file could not be read. The late one is kept for a later turn.
    void aSlowOrBrokenFaceGivesWayToAPlaceholder()
    {
        ScriptedDecode script;
        script.held << QStringLiteral("/f/Traag.jpg");
        PhotoDecodeQueue decoder([&](const QString &p, QSize s) { return script(p, s); });
        TurnPictures turn(decoder);
        QSignalSpy ready(&turn, &TurnPictures::ready);
        turn.start(faces({"/f/Anna.jpg", "/f/kapot.jpg", "/f/Traag.jpg"}));
        QTRY_COMPARE(script.asked.size(), 3);  // Anna and the broken one are done, Traag is held
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ready.size(), 0);
        QCOMPARE(turn.budgetTimer().interval(), TurnPictures::budgetMilliseconds);
        turn.budgetTimer().stop();
        // The timer is stopped and its timeout emitted by hand so the budget is spent at once; the
        // empty braces supply the private signal's argument.
        emit turn.budgetTimer().timeout({});
        QCOMPARE(ready.size(), 1);
        // kapot, whose decode gave a null image, and Traag, still held, both stand as placeholders
        // of the requested size.
        QCOMPARE(turn.placeholderCount(), 2);
        QCOMPARE(turn.pictures()[2].size(), size);
        QCOMPARE(turn.pictures()[0].pixel(0, 0), QColor(Qt::green).rgb());

        script.release(QStringLiteral("/f/Traag.jpg"));
        deliver(decoder);
        // Traag's late result does not make the finished turn ready again.
        QCOMPARE(ready.size(), 1);
        turn.start(faces({"/f/Traag.jpg"}));
        QCOMPARE(ready.size(), 2);
        // The late picture was kept, so the next turn with Traag needs no placeholder.
        QCOMPARE(turn.placeholderCount(), 0);
    }
};

QTEST_MAIN(TestPhotoDecodeQueue)
#include "test_photo_decode_queue.moc"

#include "photos/PhotoDecodeQueue.h"

#include "photos/PhotoPicture.h"

#include <QMetaObject>

#include <malloc.h>

PhotoDecodeQueue::PhotoDecodeQueue(Decode decode, QObject *parent)
    : QObject(parent)
    , m_decode(std::move(decode))
    , m_worker(&PhotoDecodeQueue::work, this)
{
}

PhotoDecodeQueue::PhotoDecodeQueue(QObject *parent)
    : PhotoDecodeQueue(PhotoPicture::load, parent)
{
}

PhotoDecodeQueue::~PhotoDecodeQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    m_worker.join();
}

quint64 PhotoDecodeQueue::request(const QString &path, QSize size)
{
    quint64 number = 0;
    {
        const std::lock_guard lock(m_mutex);
        number = ++m_lastNumber;
        m_queue.push_back({number, path, size});
    }
    m_wake.notify_all();
    return number;
}

void PhotoDecodeQueue::clear()
{
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
}

void PhotoDecodeQueue::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void PhotoDecodeQueue::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_queue.empty(); });
        if (m_quit)
            break;
        const Job job = m_queue.front();
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        const QImage image = m_decode(job.path, job.size);
        // A large decode leaves its freed memory with this thread's heap: give it back now
        // rather than keep the peak for the rest of the game.
        ::malloc_trim(0);
        // Queued to this object: delivered on its thread, and dropped if it is gone by then.
        QMetaObject::invokeMethod(this, [this, number = job.number, image] { emit decoded(number, image); },
                                  Qt::QueuedConnection);
        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

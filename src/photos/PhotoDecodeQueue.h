#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Decodes photos on a worker thread of its own, one at a time in the order asked, so the
// windows keep answering while a large or slow file is read. Each picture is handed back
// through decoded() on the thread this object lives in.
class PhotoDecodeQueue : public QObject
{
    Q_OBJECT

public:
    // Runs on the worker: must be safe to call from any thread (PhotoPicture::load is).
    using Decode = std::function<QImage(const QString &path, QSize size)>;

    explicit PhotoDecodeQueue(Decode decode, QObject *parent = nullptr);
    explicit PhotoDecodeQueue(QObject *parent = nullptr);
    ~PhotoDecodeQueue() override;

    // Queues a picture; its number comes back with it in decoded().
    quint64 request(const QString &path, QSize size);
    // Drops every request not yet started (the one being decoded still comes back).
    void clear();
    // Blocks until the queue is empty and nothing is being decoded; for tests and benchmarks.
    void waitUntilIdle();

signals:
    // A null image when the file could not be decoded.
    void decoded(quint64 request, const QImage &image);

private:
    struct Job
    {
        quint64 number = 0;
        QString path;
        QSize size;
    };

    void work();

    Decode m_decode;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_queue;
    quint64 m_lastNumber = 0;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_worker;
};

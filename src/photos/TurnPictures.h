#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <vector>

class PhotoDecodeQueue;

// The photos of one turn, gathered so that they show together: ready() comes once every one is
// decoded, or once the turn's time budget is spent, when a photo still missing (or one that
// could not be decoded) stands as a placeholder with its name. Photos decoded before are kept
// for later turns.
class TurnPictures : public QObject
{
    Q_OBJECT

public:
    static constexpr int budgetMilliseconds = 2000;
    // Photos kept for the next turns, at the sizes they were shown.
    static constexpr int keptPictures = 32;

    struct Face
    {
        QString path;
        QString name;  // shown on the placeholder
        QSize size;
    };

    explicit TurnPictures(PhotoDecodeQueue &decoder, QObject *parent = nullptr);

    // Starts gathering a turn's faces; a turn still gathering is given up.
    void start(const std::vector<Face> &faces);
    bool gathering() const { return m_gathering; }
    // One picture a face, in the order given to start(); complete once ready() came.
    const std::vector<QImage> &pictures() const { return m_pictures; }
    // How many of the turn's faces stand as placeholders.
    int placeholderCount() const { return m_placeholders; }

    // The budget's timer, for tests to fire.
    QTimer &budgetTimer() { return m_budget; }

signals:
    void ready();

private:
    static QString key(const QString &path, QSize size);
    void decoded(quint64 request, const QImage &image);
    void budgetSpent();
    void finish();

    PhotoDecodeQueue &m_decoder;
    std::vector<Face> m_faces;
    std::vector<QImage> m_pictures;
    QHash<quint64, QString> m_asked;        // request number: key, for every picture still to come
    QHash<quint64, std::size_t> m_waiting;  // request number: face index, for this turn's
    QHash<QString, QImage> m_kept;
    QTimer m_budget;
    bool m_gathering = false;
    int m_placeholders = 0;
};

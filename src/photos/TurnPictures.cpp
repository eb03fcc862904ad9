/*
 * Gathers one turn's pictures: start() takes kept pictures at once and asks the decode queue for
 * the rest, decoded() fills in each answer, and finish() puts a named placeholder wherever a
 * picture is still null, then emits ready(). The single-shot budget timer can end the wait early,
 * and m_gathering keeps a later timeout from finishing twice.
 */
#include "photos/TurnPictures.h"

#include "photos/PhotoDecodeQueue.h"
#include "photos/PhotoPicture.h"

TurnPictures::TurnPictures(PhotoDecodeQueue &decoder, QObject *parent)
    : QObject(parent)
    , m_decoder(decoder)
{
    m_budget.setObjectName(QStringLiteral("budgetTimer"));
    m_budget.setSingleShot(true);
    m_budget.setInterval(budgetMilliseconds);
    connect(&m_budget, &QTimer::timeout, this, &TurnPictures::budgetSpent);
    connect(&m_decoder, &PhotoDecodeQueue::decoded, this, &TurnPictures::decoded);
}

QString TurnPictures::key(const QString &path, QSize size)
{
    // The size leads the key, so one file shown at two sizes is kept twice, e.g. "120x160:/a.jpg"
    // and "80x80:/a.jpg".
    return QStringLiteral("%1x%2:").arg(size.width()).arg(size.height()) + path;
}

void TurnPictures::start(const std::vector<Face> &faces)
{
    // What the last turn still waits for is not needed any more.
    m_decoder.clear();
    // With m_asked emptied, late answers to the last turn's requests find no key and are neither
    // kept nor used.
    m_asked.clear();
    m_waiting.clear();
    m_budget.stop();
    m_faces = faces;
    m_pictures.assign(faces.size(), QImage());
    m_placeholders = 0;
    m_gathering = true;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const auto kept = m_kept.constFind(key(faces[i].path, faces[i].size));
        if (kept != m_kept.constEnd())
            m_pictures[i] = *kept;
        else {
            const quint64 request = m_decoder.request(faces[i].path, faces[i].size);
            m_asked.insert(request, key(faces[i].path, faces[i].size));
            m_waiting.insert(request, i);
        }
    }
    // When every face was kept, finish() runs here, so ready() is emitted before start() returns.
    if (m_waiting.isEmpty())
        finish();
    else
        m_budget.start();
}

void TurnPictures::decoded(quint64 request, const QImage &image)
{
    // take() removes the entry, so an unknown or repeated request number gives an empty key and is
    // ignored.
    const QString asked = m_asked.take(request);
    if (asked.isEmpty())
        return;
    if (!image.isNull()) {
        // The cache is emptied whole once full, not trimmed one picture at a time.
        if (m_kept.size() >= keptPictures)
            m_kept.clear();
        m_kept.insert(asked, image);
    }
    const auto waiting = m_waiting.constFind(request);
    if (waiting == m_waiting.constEnd())
        return;
    // A null image from a failed decode is stored as is; finish() replaces it with a placeholder.
    m_pictures[*waiting] = image;
    m_waiting.erase(waiting);
    if (m_waiting.isEmpty())
        finish();
}

void TurnPictures::budgetSpent()
{
    // A timeout after finish() has nothing to gather.
    if (!m_gathering)
        return;
    // Late pictures still come and are kept for a later turn.
    m_waiting.clear();
    finish();
}

void TurnPictures::finish()
{
    m_budget.stop();
    m_gathering = false;
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        if (m_pictures[i].isNull()) {
            m_pictures[i] = PhotoPicture::placeholder(m_faces[i].size, m_faces[i].name);
            ++m_placeholders;
        }
    }
    emit ready();
}

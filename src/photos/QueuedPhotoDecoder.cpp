#include "photos/QueuedPhotoDecoder.h"

#include "photos/FaceFinder.h"
#include "photos/PhotoPicture.h"

#include <utility>

QueuedPhotoDecoder::QueuedPhotoDecoder()
    : QueuedPhotoDecoder(PhotoPicture::load)
{
}

QueuedPhotoDecoder::QueuedPhotoDecoder(PhotoDecodeQueue::Decode decode)
    : m_queue(std::move(decode))
    , m_turn(m_queue)
{
    QObject::connect(&m_turn, &TurnPictures::ready, &m_turn, [this] { turnReady(); });
}

QueuedPhotoDecoder::~QueuedPhotoDecoder()
{
    if (m_preparing.joinable())
        m_preparing.join();
}

void QueuedPhotoDecoder::prepareFaceFinder()
{
    if (!m_preparing.joinable())
        m_preparing = std::thread(FaceFinder::prepare);
}

void QueuedPhotoDecoder::decodeTurn(const std::vector<Face> &faces, Ready ready)
{
    std::vector<TurnPictures::Face> turn;
    turn.reserve(faces.size());
    for (const Face &face : faces)
        turn.push_back({face.path, face.name, face.size});
    m_ready = std::move(ready);
    // A turn whose photos were all decoded before is ready at once, from within start().
    m_turn.start(turn);
}

void QueuedPhotoDecoder::cancel()
{
    m_ready = {};
    m_queue.clear();
}

void QueuedPhotoDecoder::turnReady()
{
    // Taken first: the board may ask for the next turn from within it.
    const Ready ready = std::exchange(m_ready, {});
    if (ready)
        ready(m_turn.pictures());
}

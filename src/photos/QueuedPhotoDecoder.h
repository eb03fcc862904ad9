#pragma once

#include "game/PhotoDecoder.h"
#include "photos/PhotoDecodeQueue.h"
#include "photos/TurnPictures.h"

#include <thread>

// The board's photos, decoded on PhotoDecodeQueue's worker and gathered a turn at a time by
// TurnPictures, within its time budget.
class QueuedPhotoDecoder final : public PhotoDecoder
{
public:
    QueuedPhotoDecoder();
    // Decoded by `decode` on the worker instead of PhotoPicture::load (tests and benchmarks).
    explicit QueuedPhotoDecoder(PhotoDecodeQueue::Decode decode);

    ~QueuedPhotoDecoder() override;

    // Sets the face finder up on a thread of its own while the board waits for its start, so
    // the first turn's photos are not late for it (once; it takes about half a second).
    void prepareFaceFinder();

    void decodeTurn(const std::vector<Face> &faces, Ready ready) override;
    void cancel() override;

    PhotoDecodeQueue &queue() { return m_queue; }
    TurnPictures &turn() { return m_turn; }

private:
    void turnReady();

    PhotoDecodeQueue m_queue;
    TurnPictures m_turn;
    Ready m_ready;
    std::thread m_preparing;
};

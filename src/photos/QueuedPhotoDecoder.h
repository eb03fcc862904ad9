#pragma once

#include "game/PhotoDecoder.h"
#include "photos/PhotoDecodeQueue.h"
#include "photos/TurnPictures.h"

// The board's photos, decoded on PhotoDecodeQueue's worker and gathered a turn at a time by
// TurnPictures, within its time budget.
class QueuedPhotoDecoder final : public PhotoDecoder
{
public:
    QueuedPhotoDecoder();
    // Decoded by `decode` on the worker instead of PhotoPicture::load (tests and benchmarks).
    explicit QueuedPhotoDecoder(PhotoDecodeQueue::Decode decode);

    void decodeTurn(const std::vector<Face> &faces, Ready ready) override;
    void cancel() override;

    PhotoDecodeQueue &queue() { return m_queue; }
    TurnPictures &turn() { return m_turn; }

private:
    void turnReady();

    PhotoDecodeQueue m_queue;
    TurnPictures m_turn;
    Ready m_ready;
};

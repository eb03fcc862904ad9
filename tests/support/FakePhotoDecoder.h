#pragma once

#include "game/PhotoDecoder.h"
#include "photos/PhotoPicture.h"

#include <utility>

// Decodes a turn's photos on the test's own thread: at once, or, while `holding`, only when the
// test answers (or never). A photo that cannot be read stands as its placeholder, as in the game.
class FakePhotoDecoder final : public PhotoDecoder
{
public:
    void decodeTurn(const std::vector<Face> &faces, Ready ready) override
    {
        ++turnsAsked;
        asked = faces;
        m_ready = std::move(ready);
        if (!holding)
            answer();
    }
    void cancel() override { m_ready = {}; }

    // A turn is asked for and not yet answered.
    bool waiting() const { return bool(m_ready); }
    // Answers the turn asked for: every photo decoded.
    void answer()
    {
        const Ready ready = std::exchange(m_ready, {});
        if (!ready)
            return;
        std::vector<QImage> pictures;
        for (const Face &face : asked) {
            const QImage picture = PhotoPicture::load(face.path, face.size);
            pictures.push_back(picture.isNull() ? PhotoPicture::placeholder(face.size, face.name) : picture);
        }
        ready(pictures);
    }

    bool holding = false;
    int turnsAsked = 0;
    std::vector<Face> asked;

private:
    Ready m_ready;
};

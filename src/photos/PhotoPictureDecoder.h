#pragma once

#include "game/PhotoDecoder.h"
#include "photos/PhotoPicture.h"

// The board's photos, decoded as PhotoPicture reads them.
class PhotoPictureDecoder final : public PhotoDecoder
{
public:
    QImage decode(const QString &path, QSize shownSize) const override { return PhotoPicture::load(path, shownSize); }
};

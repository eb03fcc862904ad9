#include "photos/FaceCrop.h"

#include <algorithm>
#include <cmath>

namespace FaceCrop {

namespace {

// The share of the room above the shown part of a tall photo without a face found.
constexpr double tallPhotoTop = 0.1;

QRect plainCrop(QSize picture, double wanted)
{
    const double actual = double(picture.width()) / picture.height();
    if (actual > wanted) {
        const int width = std::max(1, int(std::lround(picture.height() * wanted)));
        return QRect((picture.width() - width) / 2, 0, width, picture.height());
    }
    const int height = std::max(1, int(std::lround(picture.width() / wanted)));
    return QRect(0, int((picture.height() - height) * tallPhotoTop), picture.width(), height);
}

} // namespace

QRect cropRect(QSize picture, std::optional<QRect> head, QSize shape)
{
    if (picture.isEmpty() || shape.isEmpty())
        return {};
    const double wanted = double(shape.width()) / shape.height();
    if (!head || head->height() <= 0 || head->width() <= 0 || !head->intersects(QRect(QPoint(), picture)))
        return plainCrop(picture, wanted);

    // As large as the head asks for, but no larger than the picture has room for.
    double height = head->height() / headShare;
    double width = height * wanted;
    if (width > picture.width()) {
        width = picture.width();
        height = width / wanted;
    }
    if (height > picture.height()) {
        height = picture.height();
        width = height * wanted;
    }
    const int w = std::clamp(int(std::lround(width)), 1, picture.width());
    const int h = std::clamp(int(std::lround(height)), 1, picture.height());
    const double middleX = head->x() + head->width() / 2.0;
    const double middleY = head->y() + head->height() / 2.0;
    const int x = std::clamp(int(std::lround(middleX - w / 2.0)), 0, picture.width() - w);
    const int y = std::clamp(int(std::lround(middleY - h * headMiddle)), 0, picture.height() - h);
    return QRect(x, y, w, h);
}

} // namespace FaceCrop

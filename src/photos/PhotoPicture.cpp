#include "photos/PhotoPicture.h"

#include "photos/PngStream.h"

#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>

#include <cmath>

namespace PhotoPicture {

namespace {

// The share of the room above the shown part of a tall photo: a standing person's face sits
// in the upper part of the picture.
constexpr double tallPhotoTop = 0.1;

qint64 pixels(QSize size) { return qint64(size.width()) * size.height(); }

// Whether a JPEG is stored progressively: libjpeg then keeps the whole picture's coefficients
// (about three bytes a pixel) however small it is asked to decode it.
bool progressiveJpeg(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(2) != QByteArray("\xff\xd8", 2))
        return false;
    for (int segments = 0; segments < 64; ++segments) {
        const QByteArray head = file.read(4);
        if (head.size() < 4 || quint8(head[0]) != 0xff)
            return false;
        const quint8 marker = quint8(head[1]);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
        const int length = (quint8(head[2]) << 8) | quint8(head[3]);
        if (length < 2 || !file.seek(file.pos() + length - 2))
            return false;
    }
    return false;
}

bool decodesScaled(const QString &path, const QByteArray &format)
{
    // libjpeg decodes a JPEG stored line by line at an eighth, a quarter or a half of its size
    // straight from the file; PNG goes through the row-by-row decoder.
    return (format == "jpeg" && !progressiveJpeg(path)) || format == "png";
}

// `rect` of the upright picture, in the picture as stored (before its EXIF turn is applied).
// The reader mirrors and flips first, then turns a quarter clockwise.
QRect storedRect(QRect rect, QSize upright, QImageIOHandler::Transformations turn)
{
    QSize size = upright;
    if (turn & QImageIOHandler::TransformationRotate90) {
        rect = QRect(rect.y(), size.width() - rect.x() - rect.width(), rect.height(), rect.width());
        size.transpose();
    }
    if (turn & QImageIOHandler::TransformationMirror)
        rect.moveLeft(size.width() - rect.x() - rect.width());
    if (turn & QImageIOHandler::TransformationFlip)
        rect.moveTop(size.height() - rect.y() - rect.height());
    return rect;
}

// Even a picture of one colour packs at most about a thousand to one: a PNG header that promises
// far more than its file could hold belongs to a file that was cut short.
bool plausiblePng(const QString &path, QSize size)
{
    const qint64 smallestRows = qint64(size.height()) * (1 + (qint64(size.width()) + 7) / 8);
    return QFileInfo(path).size() >= smallestRows / 1100;
}

} // namespace

QRect cropRect(QSize upright, QSize shape)
{
    if (upright.isEmpty() || shape.isEmpty())
        return {};
    const double wanted = double(shape.width()) / shape.height();
    const double actual = double(upright.width()) / upright.height();
    if (actual > wanted) {
        const int width = std::max(1, int(std::lround(upright.height() * wanted)));
        return QRect((upright.width() - width) / 2, 0, width, upright.height());
    }
    const int height = std::max(1, int(std::lround(upright.width() / wanted)));
    return QRect(0, int((upright.height() - height) * tallPhotoTop), upright.width(), height);
}

bool isUsable(const QString &path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return false;
    const QSize size = reader.size();
    if (size.isEmpty() || pixels(size) > pixelLimit)
        return false;
    if (reader.format() == "png" && !plausiblePng(path, size))
        return false;
    return pixels(size) <= wholeDecodeLimit || decodesScaled(path, reader.format());
}

QImage load(const QString &path, QSize shownSize)
{
    if (shownSize.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!reader.canRead() || stored.isEmpty() || pixels(stored) > pixelLimit)
        return {};
    const QByteArray format = reader.format();
    if (pixels(stored) > wholeDecodeLimit && !decodesScaled(path, format))
        return {};

    const QImageIOHandler::Transformations turn = reader.transformation();
    const bool quarterTurn = turn & QImageIOHandler::TransformationRotate90;
    const QSize upright = quarterTurn ? stored.transposed() : stored;
    const QRect crop = cropRect(upright, shownSize);

    // The whole picture is scaled so that its cut-out part gets the shown size; only that part
    // is decoded into memory.
    const double scale = double(shownSize.width()) / crop.width();
    const QSize scaledUpright(std::max(shownSize.width(), int(std::lround(upright.width() * scale))),
                              std::max(shownSize.height(), int(std::lround(upright.height() * scale))));
    QRect shownPart(int(std::lround(crop.x() * scale)), int(std::lround(crop.y() * scale)), shownSize.width(),
                    shownSize.height());
    shownPart.moveRight(std::min(shownPart.right(), scaledUpright.width() - 1));
    shownPart.moveBottom(std::min(shownPart.bottom(), scaledUpright.height() - 1));

    const QSize scaledStored = quarterTurn ? scaledUpright.transposed() : scaledUpright;
    const QRect storedPart = storedRect(shownPart, scaledUpright, turn);

    // Qt decodes a PNG whole before scaling it; a large one is read row by row instead.
    if (format == "png" && pixels(stored) > wholeDecodeLimit)
        return decodePngScaled(path, scaledStored, storedPart);

    reader.setScaledSize(scaledStored);
    reader.setScaledClipRect(storedPart);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != shownSize)
        image = image.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace PhotoPicture

#include "photos/PhotoPicture.h"

#include "photos/HeifPicture.h"
#include "photos/JpegPicture.h"
#include "photos/PhotoFile.h"
#include "photos/PhotoHeader.h"
#include "photos/PngStream.h"

#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace PhotoPicture {

namespace {

using PhotoHeader::Format;
using PhotoHeader::Header;

// The share of the room above the shown part of a tall photo: a standing person's face sits
// in the upper part of the picture.
constexpr double tallPhotoTop = 0.1;
// Most headers are in the first few kilobytes; a camera's preview pictures can make it more.
constexpr qint64 firstRead = 64 * 1024;

std::optional<PhotoSet::Reason> fileProblem(PhotoFile::Problem problem)
{
    switch (problem) {
    case PhotoFile::Problem::None: return std::nullopt;
    case PhotoFile::Problem::Missing:
    case PhotoFile::Problem::NoAccess: return PhotoSet::Reason::NoAccess;
    case PhotoFile::Problem::NotAFile: return PhotoSet::Reason::Unreadable;
    case PhotoFile::Problem::Empty: return PhotoSet::Reason::Empty;
    case PhotoFile::Problem::TooLarge: return PhotoSet::Reason::TooLarge;
    }
    return PhotoSet::Reason::Unreadable;
}

// Reads as much of the file's start as its header needs, within PhotoHeader::headLimit.
Header readHeader(QIODevice &device, qint64 fileSize)
{
    QByteArray head = device.read(std::min(firstRead, fileSize));
    Header header = PhotoHeader::read(head, fileSize);
    if (header.needMore) {
        head += device.read(std::min(PhotoHeader::headLimit, fileSize) - head.size());
        header = PhotoHeader::read(head, fileSize);
    }
    return header;
}

std::optional<PhotoSet::Reason> headerProblem(const Header &header)
{
    if (header.format == Format::Unknown)
        return PhotoSet::Reason::Unreadable;
    if (header.damaged || header.needMore)
        return PhotoSet::Reason::Damaged;
    if (!PhotoHeader::withinLimits(header))
        return PhotoSet::Reason::TooLarge;
    return std::nullopt;
}

// The smallest size the stored picture may be decoded at for its shown part to fill `shown`.
QSize neededStoredSize(const Header &header, QSize shown)
{
    const QSize upright = PhotoHeader::uprightSize(header);
    const QRect crop = cropRect(upright, shown);
    const double scale = std::min(1.0, double(shown.width()) / crop.width());
    const QSize neededUpright(std::max(1, int(std::ceil(upright.width() * scale))),
                              std::max(1, int(std::ceil(upright.height() * scale))));
    return header.orientation >= 5 ? neededUpright.transposed() : neededUpright;
}

QImage cutToPlace(const QImage &upright, QSize shown)
{
    if (upright.isNull())
        return {};
    const QImage part = upright.copy(cropRect(upright.size(), shown));
    if (part.size() == shown)
        return part.convertToFormat(QImage::Format_RGB32);
    return part.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// A PNG is read a row at a time; only the part of it that is shown is kept.
QImage loadPng(QIODevice &device, const Header &header, QSize shown)
{
    const QSize scaled = neededStoredSize(header, shown).boundedTo(header.size);
    const QRect part = cropRect(scaled, shown);
    return cutToPlace(decodePngScaled(device, scaled, part), shown);
}

// GIF, BMP and WebP, whose decoders hold the whole picture: small ones only get here.
QImage loadWhole(QIODevice &device, Format format, QSize shown)
{
    QImageReader reader(&device, format == Format::Gif ? "gif" : format == Format::Bmp ? "bmp" : "webp");
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isEmpty() || qint64(size.width()) * size.height() > PhotoHeader::wholeDecodePixelLimit)
        return {};
    return cutToPlace(reader.read(), shown);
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

QImage turnedUpright(const QImage &stored, int orientation)
{
    const QTransform quarter = QTransform().rotate(90);
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.transformed(QTransform().rotate(180));
    case 4: return stored.mirrored(false, true);
    case 5: return stored.mirrored(false, true).transformed(quarter);
    case 6: return stored.transformed(quarter);
    case 7: return stored.mirrored(true, false).transformed(quarter);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

std::optional<PhotoSet::Reason> problem(const QString &path)
{
    PhotoFile file(path);
    if (const auto problem = fileProblem(file.problem()))
        return problem;
    return headerProblem(readHeader(file.device(), file.size()));
}

QImage load(const QString &path, QSize shownSize)
{
    if (shownSize.isEmpty())
        return {};
    PhotoFile file(path);
    if (file.problem() != PhotoFile::Problem::None)
        return {};
    return decode(file.device(), file.size(), shownSize);
}

QImage decode(QIODevice &device, qint64 fileSize, QSize shownSize)
{
    if (shownSize.isEmpty())
        return {};
    // The header is read again: the file may have changed since the folder was looked at.
    const Header header = readHeader(device, fileSize);
    if (headerProblem(header) || !device.seek(0))
        return {};
    switch (header.format) {
    case Format::Jpeg:
        return cutToPlace(turnedUpright(JpegPicture::decode(device, neededStoredSize(header, shownSize)),
                                        header.orientation),
                          shownSize);
    case Format::Png: return loadPng(device, header, shownSize);
    case Format::Heif:
        return cutToPlace(HeifPicture::decode(device, fileSize, neededStoredSize(header, shownSize)), shownSize);
    case Format::Gif:
    case Format::Bmp:
    case Format::WebP: return loadWhole(device, header.format, shownSize);
    case Format::Unknown: break;
    }
    return {};
}

QImage placeholder(QSize size, const QString &name)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(QColor(226, 221, 210));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(196, 189, 176));
    const double w = image.width();
    const double h = image.height();
    // Head and shoulders, as on a blank name badge.
    painter.drawEllipse(QRectF(w * 0.35, h * 0.14, w * 0.3, h * 0.3));
    painter.drawRoundedRect(QRectF(w * 0.2, h * 0.48, w * 0.6, h * 0.32), w * 0.12, w * 0.12);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, int(h * 0.1)));
    painter.setFont(font);
    painter.setPen(QColor(90, 84, 74));
    painter.drawText(QRectF(0, h * 0.8, w, h * 0.2), Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, int(w * 0.95)));
    return image;
}

} // namespace PhotoPicture

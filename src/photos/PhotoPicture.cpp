#include "photos/PhotoPicture.h"

#include "photos/FaceCrop.h"
#include "photos/FaceFinder.h"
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

// The smallest upright size the picture may be decoded at for its part `crop` to fill `shown`.
QSize neededUprightSize(QSize upright, QRect crop, QSize shown)
{
    const double scale = std::min(1.0, double(shown.width()) / crop.width());
    return {std::max(1, int(std::ceil(upright.width() * scale))), std::max(1, int(std::ceil(upright.height() * scale)))};
}

// The whole upright picture, no larger than what the face finder looks at.
QSize probeSize(QSize upright)
{
    const int longSide = std::max(upright.width(), upright.height());
    if (longSide <= FaceFinder::probeSide)
        return upright;
    return upright.scaled(FaceFinder::probeSide, FaceFinder::probeSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// `crop`, given in the pixels of an upright picture of `upright` size, in those of `decoded`
// (the same picture at another size).
QRect cropIn(QSize decoded, QSize upright, QRect crop)
{
    const double sx = double(decoded.width()) / upright.width();
    const double sy = double(decoded.height()) / upright.height();
    const QRectF scaled(crop.x() * sx, crop.y() * sy, crop.width() * sx, crop.height() * sy);
    return scaled.toAlignedRect().intersected(QRect(QPoint(), decoded));
}

QImage cutToPlace(const QImage &upright, QRect crop, QSize shown)
{
    if (upright.isNull() || crop.isEmpty())
        return {};
    const QImage part = upright.copy(crop);
    if (part.size() == shown)
        return part.convertToFormat(QImage::Format_RGB32);
    return part.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// GIF, BMP and WebP, whose decoders hold the whole picture: small ones only get here.
QImage decodeWhole(QIODevice &device, Format format)
{
    QImageReader reader(&device, format == Format::Gif ? "gif" : format == Format::Bmp ? "bmp" : "webp");
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isEmpty() || qint64(size.width()) * size.height() > PhotoHeader::wholeDecodePixelLimit)
        return {};
    return reader.read();
}

// The upright picture at `atLeast` or a little more; for a PNG, only its part `clip` (in the pixels
// of `atLeast`), read a row at a time; for the other formats, all of it.
QImage decodeUpright(QIODevice &device, qint64 fileSize, const Header &header, QSize atLeast, QRect clip)
{
    const QSize stored = header.orientation >= 5 ? atLeast.transposed() : atLeast;
    switch (header.format) {
    case Format::Jpeg: return turnedUpright(JpegPicture::decode(device, stored), header.orientation);
    case Format::Png: return decodePngScaled(device, atLeast.boundedTo(header.size), clip);
    case Format::Heif: return HeifPicture::decode(device, fileSize, stored);
    case Format::Gif:
    case Format::Bmp:
    case Format::WebP: return decodeWhole(device, header.format);
    case Format::Unknown: break;
    }
    return {};
}

} // namespace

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
    FoundHeads &heads = FoundHeads::shared();
    std::optional<FoundHeads::Head> head = heads.lookUp(path, file.size());
    const bool lookedBefore = head.has_value();
    QImage image = decode(file.device(), file.size(), shownSize, head);
    if (!lookedBefore && head)
        heads.keep(path, file.size(), *head);
    return image;
}

QImage decode(QIODevice &device, qint64 fileSize, QSize shownSize)
{
    std::optional<FoundHeads::Head> head;
    return decode(device, fileSize, shownSize, head);
}

QImage decode(QIODevice &device, qint64 fileSize, QSize shownSize, std::optional<FoundHeads::Head> &head)
{
    if (shownSize.isEmpty())
        return {};
    // The header is read again: the file may have changed since the folder was looked at.
    const Header header = readHeader(device, fileSize);
    if (headerProblem(header) || !device.seek(0))
        return {};
    const QSize upright = PhotoHeader::uprightSize(header);

    QImage probe;
    if (!head) {
        // The face is looked for on a small copy of the whole picture, then the shown part is cut.
        const QSize probed = probeSize(upright);
        probe = decodeUpright(device, fileSize, header, probed, QRect(QPoint(), probed.boundedTo(header.size)));
        if (probe.isNull() || !device.seek(0))
            return {};
        head = FaceFinder::findHead(probe, upright);
    }
    const QRect crop = FaceCrop::cropRect(upright, *head, shownSize);
    if (crop.isEmpty())
        return {};
    // The copy looked at serves when it is as sharp as the place needs.
    if (!probe.isNull() && qint64(probe.width()) * crop.width() >= qint64(upright.width()) * shownSize.width())
        return cutToPlace(probe, cropIn(probe.size(), upright, crop), shownSize);

    const QSize needed = neededUprightSize(upright, crop, shownSize);
    if (header.format == Format::Png) {
        // Only the shown part is kept of the rows read.
        const QSize scaled = needed.boundedTo(header.size);
        const QImage part = decodePngScaled(device, scaled, cropIn(scaled, upright, crop));
        return cutToPlace(part, QRect(QPoint(), part.size()), shownSize);
    }
    const QImage decoded = decodeUpright(device, fileSize, header, needed, {});
    return cutToPlace(decoded, cropIn(decoded.size(), upright, crop), shownSize);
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

#include "ui/Picture.h"

#include "ui/FittedJpeg.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdio>

namespace {

bool enlarged(QSize stored, QSize wanted)
{
    return wanted.isValid() && stored.isValid() && (wanted.width() > stored.width() || wanted.height() > stored.height());
}

QString sharpCopy(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@2x")
           + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

// A reader of the sharp copy when the picture would be enlarged and the copy can be read; otherwise
// of the picture itself.
void readSharpest(QImageReader &reader, const QString &path, QSize wanted)
{
    reader.setFileName(path);
    if (!enlarged(reader.size(), wanted))
        return;
    reader.setFileName(sharpCopy(path));
    if (!reader.size().isValid())
        reader.setFileName(path);
}

// A JPEG shown smaller than stored is decoded straight to the size it is shown at: the toolkit's
// reader would hold the decoded picture and its scaled copy at once, two full-screen pictures for a
// backdrop. Null for any other picture, or one that cannot be decoded so.
QImage fittedJpeg(QImageReader &reader, QSize wanted)
{
    constexpr qint64 largestFile = 32 * 1024 * 1024;
    const QSize stored = reader.size();
    if (wanted.isEmpty() || reader.format() != "jpeg" || !stored.isValid()
        || (stored.width() <= wanted.width() && stored.height() <= wanted.height()))
        return {};
    QFile file(reader.fileName());
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return {};
    return FittedJpeg::decode(file.readAll(), wanted);
}

} // namespace

QString sharpestPicture(const QString &path, QSize wantedPixels)
{
    QImageReader reader;
    readSharpest(reader, path, wantedPixels);
    return reader.fileName();
}

QPixmap loadPicture(const QString &path)
{
    return loadPicture(path, QSize(), 1.0);
}

QPixmap loadPicture(const QString &path, QSize shownSize, qreal pixelRatio)
{
    const QSize wanted = (QSizeF(shownSize) * pixelRatio).toSize();
    QImageReader reader;
    readSharpest(reader, path, wanted);
    if (QImage fitted = fittedJpeg(reader, wanted); !fitted.isNull()) {
        fitted.setDevicePixelRatio(pixelRatio);
        return QPixmap::fromImage(std::move(fitted));
    }
    // Decoded at the wanted size when the file is larger; as it is (one pixel a pixel) otherwise.
    const auto read = [&] {
        const QSize stored = reader.size();
        const bool scaled = wanted.isValid() && !wanted.isEmpty() && stored.isValid()
                            && (stored.width() > wanted.width() || stored.height() > wanted.height());
        reader.setScaledSize(scaled ? wanted : QSize());
        QImage image = reader.read();
        image.setDevicePixelRatio(scaled ? pixelRatio : 1.0);
        return image;
    };
    QImage image = read();
    if (image.isNull() && reader.fileName() != path) {
        // A damaged sharp copy: the picture itself, enlarged.
        reader.setFileName(path);
        image = read();
    }
    if (image.isNull()) {
        std::fprintf(stderr, "smoeltjes: afbeelding niet geladen: %s (%s)\n", qPrintable(path),
                     qPrintable(reader.errorString()));
        return {};
    }
    return QPixmap::fromImage(std::move(image));
}

QImage decodePicture(const QString &path, QSize largestPixels)
{
    QImageReader reader;
    readSharpest(reader, path, largestPixels);
    QImage image = reader.read();
    if (image.isNull() && reader.fileName() != path) {
        reader.setFileName(path);
        image = reader.read();
    }
    if (image.isNull()) {
        std::fprintf(stderr, "smoeltjes: afbeelding niet geladen: %s (%s)\n", qPrintable(path),
                     qPrintable(reader.errorString()));
        return image;
    }
    // Qt's GIF decoder gives 32 bits a pixel; the file's own palette of at most 256 colours holds
    // the same picture in a quarter of the memory (a picture with more colours stays as it is).
    if (image.depth() > 8 && !image.hasAlphaChannel()) {
        QImage palette = image.convertToFormat(QImage::Format_Indexed8);
        if (palette.colorCount() <= 256 && palette.convertToFormat(image.format()) == image)
            return palette;
    }
    return image;
}

QPixmap scaledPicture(const QImage &source, QSize shownSize, qreal pixelRatio)
{
    if (source.isNull())
        return {};
    const QSize wanted = (QSizeF(shownSize) * pixelRatio).toSize();
    const QSize stored = source.size();
    if (!wanted.isValid() || wanted.isEmpty()
        || (stored.width() <= wanted.width() && stored.height() <= wanted.height()))
        return QPixmap::fromImage(source);
    // What QImageReader does for a format that cannot decode scaled.
    // Scaled in 32 bits, as the decoder's own picture would be, so the result is the same.
    const QImage full = source.format() == QImage::Format_Indexed8
                            ? source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                            : source;
    QPixmap pixmap = QPixmap::fromImage(full.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

static void linkStoredPictures()
{
    // The pictures live in a static library: naming them here keeps them in the program.
    static const bool linked = [] {
        Q_INIT_RESOURCE(ui);
        return true;
    }();
    Q_UNUSED(linked);
}

QPixmap storedPicture(const QString &name, qreal pixelRatio)
{
    linkStoredPictures();
    const QString plain = QStringLiteral(":/ui/") + name + QStringLiteral(".png");
    const QString sharp = QStringLiteral(":/ui/") + name + QStringLiteral("@2x.png");
    const bool useSharp = pixelRatio > storedPixelRatio && QFileInfo::exists(sharp);
    const qreal fileRatio = useSharp ? 2 * storedPixelRatio : storedPixelRatio;
    // Read as an image, not as a pixmap: QPixmap's loader keeps a shared copy in the pixmap cache,
    // and setting the pixel ratio on a shared pixmap copies it once more.
    QImageReader reader(useSharp ? sharp : plain, QByteArrayLiteral("png"));
    // Told the format and kept from guessing it, the reader uses the built-in PNG decoder without
    // loading every image format plugin first to ask whether it would rather.
    reader.setAutoDetectImageFormat(false);
    qreal ratio = fileRatio;
    const QSize stored = reader.size();
    if (pixelRatio < fileRatio && stored.isValid()) {
        // Where the extra detail cannot be shown, it is not paid for.
        ratio = std::max<qreal>(pixelRatio, 1.0);
        reader.setScaledSize((QSizeF(stored) * (ratio / fileRatio)).toSize());
    }
    QImage image = reader.read();
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

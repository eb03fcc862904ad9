#include "ui/Picture.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdio>

QPixmap loadPicture(const QString &path)
{
    return loadPicture(path, QSize(), 1.0);
}

QPixmap loadPicture(const QString &path, QSize shownSize, qreal pixelRatio)
{
    QImageReader reader(path);
    const QSize wanted = (QSizeF(shownSize) * pixelRatio).toSize();
    const QSize stored = reader.size();
    if (wanted.isValid() && !wanted.isEmpty() && stored.isValid()
        && (stored.width() > wanted.width() || stored.height() > wanted.height()))
        reader.setScaledSize(wanted);
    else
        pixelRatio = 1.0;
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "smoeltjes: afbeelding niet geladen: %s (%s)\n", qPrintable(path),
                     qPrintable(reader.errorString()));
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

QImage decodePicture(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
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

QPixmap storedPicture(const QString &name, qreal screenPixelRatio)
{
    linkStoredPictures();
    // Read as an image, not as a pixmap: QPixmap's loader keeps a shared copy in the pixmap cache,
    // and setting the pixel ratio on a shared pixmap copies it once more.
    QImageReader reader(QStringLiteral(":/ui/") + name + QStringLiteral(".png"), QByteArrayLiteral("png"));
    // Told the format and kept from guessing it, the reader uses the built-in PNG decoder without
    // loading every image format plugin first to ask whether it would rather.
    reader.setAutoDetectImageFormat(false);
    qreal pixelRatio = storedPixelRatio;
    const QSize stored = reader.size();
    if (screenPixelRatio < storedPixelRatio && stored.isValid()) {
        // A screen that cannot show the extra detail does not pay for it.
        pixelRatio = std::max<qreal>(screenPixelRatio, 1.0);
        reader.setScaledSize((QSizeF(stored) * (pixelRatio / storedPixelRatio)).toSize());
    }
    QImage image = reader.read();
    image.setDevicePixelRatio(pixelRatio);
    return QPixmap::fromImage(std::move(image));
}

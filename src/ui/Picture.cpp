#include "ui/Picture.h"

#include <QImageReader>
#include <cstdio>

QPixmap loadPicture(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "smoeltjes: afbeelding niet geladen: %s (%s)\n", qPrintable(path),
                     qPrintable(reader.errorString()));
        return {};
    }
    return QPixmap::fromImage(image);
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

QPixmap storedPicture(const QString &name)
{
    linkStoredPictures();
    QPixmap pixmap(QStringLiteral(":/ui/") + name + QStringLiteral(".png"));
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

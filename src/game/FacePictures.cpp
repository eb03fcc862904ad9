#include "game/FacePictures.h"

#include "game/FaceSource.h"
#include "game/PhotoDecoder.h"
#include "ui/Picture.h"

#include <algorithm>
#include <cmath>

namespace {

// Pictures kept for the next turns: all fourteen drawn faces, or the photos of the last turns.
constexpr int picturesKept = 32;

QSize devicePixels(QSize shown, qreal ratio)
{
    return (QSizeF(shown) * ratio).toSize();
}

} // namespace

FacePictures::~FacePictures()
{
    // What is still being decoded must not come back to a board that is gone.
    m_photos.cancel();
}

QString FacePictures::key(const QString &path, QSize shown)
{
    return QStringLiteral("%1@%2x%3").arg(path).arg(shown.width()).arg(shown.height());
}

void FacePictures::keep(const QString &key, const QPixmap &picture)
{
    if (m_pictures.size() >= picturesKept)
        m_pictures.clear();
    m_pictures.insert(key, picture);
}

void FacePictures::prepareTurn(const FaceSource &faces, const std::vector<Wanted> &wanted, qreal ratio,
                               std::function<void()> ready)
{
    m_photos.cancel();
    m_photoSources.clear();
    std::vector<PhotoDecoder::Face> asked;
    std::vector<QString> keys;
    for (const Wanted &w : wanted) {
        const QString path = faces.picturePath(w.face);
        asked.push_back({path, w.name, devicePixels(w.shown, ratio)});
        keys.push_back(key(path, w.shown));
    }
    m_photos.decodeTurn(asked, [this, wanted, keys, ratio, ready = std::move(ready)](const std::vector<QImage> &pictures) {
        for (std::size_t i = 0; i < wanted.size() && i < pictures.size(); ++i) {
            QPixmap picture = QPixmap::fromImage(pictures[i]);
            picture.setDevicePixelRatio(ratio);
            keep(keys[i], picture);
            m_photoSources.insert(wanted[i].face, pictures[i]);
        }
        ready();
    });
}

QPixmap FacePictures::face(const FaceSource &faces, int face, QSize shown, qreal ratio,
                           const std::vector<int> &turnFaces)
{
    const QString path = faces.picturePath(face);
    const QString pictureKey = key(path, shown);
    const auto cached = m_pictures.constFind(pictureKey);
    if (cached != m_pictures.constEnd())
        return *cached;
    QPixmap loaded;
    if (faces.arePhotos()) {
        // Never decoded here, on the windows' thread: only scaled from what the turn had decoded.
        // Of the face's pictures (its place and the question's), the one of the closest shape.
        const QImage *source = nullptr;
        const double shape = double(shown.width()) / std::max(1, shown.height());
        for (auto it = m_photoSources.constFind(face); it != m_photoSources.constEnd() && it.key() == face; ++it) {
            const double itsShape = double(it->width()) / std::max(1, it->height());
            if (!source || std::abs(itsShape - shape) < std::abs(double(source->width()) / std::max(1, source->height()) - shape))
                source = &*it;
        }
        if (!source)
            return {};
        loaded = QPixmap::fromImage(source->scaled(devicePixels(shown, ratio), Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation));
        loaded.setDevicePixelRatio(ratio);
    } else {
        // The GIF decoder cannot decode scaled: the whole face is decoded once while it is in the
        // turn, and scaled again at each new size.
        auto source = m_drawnSources.find(face);
        if (source == m_drawnSources.end()) {
            // A face new to the board: the faces of the turn before are no longer needed.
            for (auto it = m_drawnSources.begin(); it != m_drawnSources.end();) {
                const bool inTurn = std::find(turnFaces.begin(), turnFaces.end(), it.key()) != turnFaces.end();
                it = inTurn ? std::next(it) : m_drawnSources.erase(it);
            }
            source = m_drawnSources.insert(face, decodePicture(path));
        }
        loaded = scaledPicture(*source, shown, ratio);
    }
    keep(pictureKey, loaded);
    return loaded;
}

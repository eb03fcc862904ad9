#include "game/FacePictures.h"

#include "game/FaceSource.h"
#include "game/PhotoDecoder.h"
#include "ui/Picture.h"

#include <algorithm>
#include <cstdio>

namespace {

// Pictures kept for the next turns: all fourteen drawn faces, or the photos of the last turns.
constexpr int picturesKept = 32;

} // namespace

QPixmap FacePictures::face(const FaceSource &faces, int face, QSize shown, qreal ratio,
                           const std::vector<int> &turnFaces)
{
    const QString path = faces.picturePath(face);
    const QString key = QStringLiteral("%1@%2x%3").arg(path).arg(shown.width()).arg(shown.height());
    const auto cached = m_pictures.constFind(key);
    if (cached != m_pictures.constEnd())
        return *cached;
    QPixmap loaded;
    if (faces.arePhotos()) {
        // A photo is decoded from its file straight at the size of its place, never whole.
        loaded = QPixmap::fromImage(m_photos.decode(path, (QSizeF(shown) * ratio).toSize()));
        loaded.setDevicePixelRatio(ratio);
        if (loaded.isNull())
            std::fprintf(stderr, "smoeltjes: foto niet geladen: %s\n", qPrintable(path));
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
    if (m_pictures.size() >= picturesKept)
        m_pictures.clear();
    m_pictures.insert(key, loaded);
    return loaded;
}

#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <vector>

class FaceSource;
class PhotoDecoder;

// The pictures of the faces, drawn or photos, decoded for the size they are shown at and kept
// while they may show again.
class FacePictures
{
public:
    explicit FacePictures(const PhotoDecoder &photos) : m_photos(photos) {}

    // Face `face` of `faces` at `shown` logical pixels on a screen of pixel ratio `ratio`.
    // `turnFaces` are the faces the board shows this turn: a drawn face new to the board lets go of
    // the others.
    QPixmap face(const FaceSource &faces, int face, QSize shown, qreal ratio, const std::vector<int> &turnFaces);

    // At a new scale every face is decoded again at the size it is shown at then.
    void forgetSizes() { m_pictures.clear(); }

private:
    const PhotoDecoder &m_photos;
    QHash<QString, QPixmap> m_pictures;
    // The decoded files of the drawn faces of the current turn, so a new size only scales them again.
    QHash<int, QImage> m_drawnSources;
};

#pragma once

#include <QHash>
#include <QMultiHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class FaceSource;
class PhotoDecoder;

// The pictures of the faces, drawn or photos, decoded for the size they are shown at and kept
// while they may show again. Photos are decoded by the PhotoDecoder, away from the windows'
// thread, a turn at a time: prepareTurn() asks, face() only hands out what is in.
class FacePictures
{
public:
    struct Wanted
    {
        int face = -1;
        QSize shown;   // logical pixels
        QString name;  // on the placeholder of a photo that could not be had in time
    };

    explicit FacePictures(PhotoDecoder &photos) : m_photos(photos) {}
    ~FacePictures();
    FacePictures(const FacePictures &) = delete;
    FacePictures &operator=(const FacePictures &) = delete;

    // Gets a turn's photos decoded at their sizes; `ready` is called once they are all in, or
    // stand as placeholders (from within, when the decoder has them at hand). A turn still being
    // decoded is given up.
    void prepareTurn(const FaceSource &faces, const std::vector<Wanted> &wanted, qreal ratio,
                     std::function<void()> ready);

    // Face `face` of `faces` at `shown` logical pixels on a screen of pixel ratio `ratio`.
    // `turnFaces` are the faces the board shows this turn: a drawn face new to the board lets go of
    // the others. A photo not prepared is null; one prepared at another size is scaled from it.
    QPixmap face(const FaceSource &faces, int face, QSize shown, qreal ratio, const std::vector<int> &turnFaces);

    // At a new scale every face is decoded again at the size it is shown at then.
    void forgetSizes() { m_pictures.clear(); }

private:
    static QString key(const QString &path, QSize shown);
    void keep(const QString &key, const QPixmap &picture);

    PhotoDecoder &m_photos;
    QHash<QString, QPixmap> m_pictures;
    // The decoded files of the drawn faces of the current turn, so a new size only scales them again.
    QHash<int, QImage> m_drawnSources;
    // The photos of the current turn as decoded (a face may have two shapes), for a new size while
    // the turn lasts.
    QMultiHash<int, QImage> m_photoSources;
};

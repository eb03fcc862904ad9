#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// Decodes the family photos of a turn for the board, away from the windows' thread. Declared here
// for the board, made beside the photos, so the board never reads a photo file itself.
class PhotoDecoder
{
public:
    struct Face
    {
        QString path;
        QString name;  // shown on a placeholder
        QSize size;    // in device pixels: the photo is cut to its proportions and decoded at it
    };
    // One picture a face, in the order they were asked for.
    using Ready = std::function<void(const std::vector<QImage> &pictures)>;

    virtual ~PhotoDecoder() = default;
    // Starts decoding a turn's photos, giving up a turn still being decoded. `ready` is called
    // once, on this thread: when every photo is decoded (from within, when all were at hand), or
    // when the turn's time for it is spent, with a neutral placeholder bearing its name for each
    // photo missing or unreadable.
    virtual void decodeTurn(const std::vector<Face> &faces, Ready ready) = 0;
    // The turn being decoded is not needed any more: its `ready` is not called.
    virtual void cancel() = 0;
};

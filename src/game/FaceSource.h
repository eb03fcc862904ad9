#pragma once

#include <QString>

// Where the faces of a game come from: how many there are, the name of face n in a turn and the
// file of its picture.
class FaceSource
{
public:
    virtual ~FaceSource() = default;

    // The draw of a turn runs over faces 0 to faceCount() - 1.
    virtual int faceCount() const = 0;
    // How many name tables a turn draws from; 0 when every face keeps its own name.
    virtual int tableCount() const = 0;
    // The name of `face` under name table `table` (1..tableCount(); ignored without tables).
    virtual QString name(int face, int table) const = 0;
    // What the voice says for that name: the name itself, unless the source knows better.
    virtual QString spokenName(int face, int table) const { return name(face, table); }
    virtual QString picturePath(int face) const = 0;
    // A sound file of someone saying the face's name, heard in place of the voice; empty for none.
    virtual QString recordingPath(int) const { return {}; }
    // Photos are cropped to the place they are shown in; the drawn faces are stretched to it.
    virtual bool arePhotos() const = 0;
};

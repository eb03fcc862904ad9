#pragma once

#include "game/FaceSource.h"
#include "photos/PhotoSet.h"

// The faces of a photo set: face n is the n-th photo, always under its own name.
class PhotoFaces final : public FaceSource
{
public:
    explicit PhotoFaces(PhotoSet set) : m_set(std::move(set)) {}

    int faceCount() const override { return m_set.count(); }
    int tableCount() const override { return 0; }
    QString name(int face, int table) const override;
    QString spokenName(int face, int table) const override;
    QString picturePath(int face) const override;
    QString recordingPath(int face) const override;
    bool arePhotos() const override { return true; }

    const PhotoSet &set() const { return m_set; }

private:
    PhotoSet m_set;
};

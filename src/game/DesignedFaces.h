#pragma once

#include "core/AppPaths.h"
#include "game/FaceSource.h"

// The fourteen drawn faces, SM0.gif to SM13.gif, named anew every turn from the five name tables.
class DesignedFaces final : public FaceSource
{
public:
    explicit DesignedFaces(AppPaths paths) : m_paths(std::move(paths)) {}

    int faceCount() const override;
    int tableCount() const override;
    QString name(int face, int table) const override;
    QString picturePath(int face) const override;
    bool arePhotos() const override { return false; }

private:
    AppPaths m_paths;
};

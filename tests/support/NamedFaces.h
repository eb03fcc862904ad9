/*
 * Stands in for a face source with a fixed list of names, counting them as photos with no tables,
 * and building each picture path from the face's index.
 */
#pragma once

#include "game/FaceSource.h"

#include <QStringList>

// Faces that keep their own names, as a family's photos do.
class NamedFaces final : public FaceSource
{
public:
    explicit NamedFaces(QStringList names) : m_names(std::move(names)) {}
    int faceCount() const override { return int(m_names.size()); }
    int tableCount() const override { return 0; }
    // The second argument is ignored; a face index outside the list gives an empty name, through
    // QList::value.
    QString name(int face, int) const override { return m_names.value(face); }
    QString picturePath(int face) const override { return QStringLiteral("/foto/%1.png").arg(face); }
    bool arePhotos() const override { return true; }

private:
    QStringList m_names;
};

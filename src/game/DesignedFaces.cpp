/*
 * Drawn faces take their counts and names from NameTables and their pictures from the files
 * SM<n>.gif in the picture folder.
 */
#include "game/DesignedFaces.h"

#include "game/NameTables.h"

int DesignedFaces::faceCount() const { return NameTables::faceCount; }
int DesignedFaces::tableCount() const { return NameTables::tableCount; }
// NameTables takes the table before the face.
QString DesignedFaces::name(int face, int table) const { return NameTables::geefNaam(table, face); }

QString DesignedFaces::picturePath(int face) const
{
    return m_paths.picture(QStringLiteral("SM%1.gif").arg(face));
}

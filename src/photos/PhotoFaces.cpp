/*
 * Answers each face query from the photo at that index in the set, and gives an empty string for
 * an index outside it; the table argument is ignored, as each photo has one name.
 */
#include "photos/PhotoFaces.h"

QString PhotoFaces::name(int face, int) const
{
    if (face < 0 || face >= m_set.count())
        return {};
    return m_set.photos()[std::size_t(face)].name;
}

QString PhotoFaces::picturePath(int face) const
{
    if (face < 0 || face >= m_set.count())
        return {};
    return m_set.photos()[std::size_t(face)].path;
}

QString PhotoFaces::spokenName(int face, int) const
{
    if (face < 0 || face >= m_set.count())
        return {};
    return m_set.photos()[std::size_t(face)].spoken;
}

QString PhotoFaces::recordingPath(int face) const
{
    if (face < 0 || face >= m_set.count())
        return {};
    return m_set.photos()[std::size_t(face)].recording;
}

#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

// Finds the head of the person a family photo shows, with the frontal face detector built into
// dlib (it needs no model file). Safe to call from several threads at once. Meant for a decoding
// thread, never the GUI thread: the first call sets the detector up (about half a second), and a
// call takes some tens of milliseconds, a few hundred when the face is small.
namespace FaceFinder {

// The picture is looked at with its longer side at most this long; when no face is found, once more
// at twice that scale, so a person standing at a distance is found too. Time and memory stay bounded
// however large the picture handed in.
inline constexpr int firstLook = 640;
inline constexpr int secondLook = 2 * firstLook;

// A picture handed in need not be larger than this: the second look never uses more.
inline constexpr int probeSide = secondLook;

// The head (crown to chin, ear to ear) of the largest face in `picture`, in the pixels of a picture
// of `reportIn` size showing the same scene (by default `picture`'s own). It may reach past the
// picture's edges. Nothing when no face is found or the picture is empty.
std::optional<QRect> findHead(const QImage &picture, QSize reportIn = {});

// Sets the detector up now, so that the first findHead() need not; later calls do nothing.
void prepare();

} // namespace FaceFinder

#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// The part of a photo shown in a face's place.
namespace FaceCrop {

// With a head found, the head fills this share of the shown height...
inline constexpr double headShare = 0.5;
// ...with its middle this far down the shown part, leaving room for neck and shoulders below.
inline constexpr double headMiddle = 0.45;

// The part of an upright picture of `picture` size shown in a place of `shape`, in the place's
// proportions and inside the picture: around `head` (crown to chin, ear to ear, as FaceFinder
// gives it) when there is one; otherwise the middle of a wide picture and the upper middle of a
// tall one, where a standing person's face is. Empty when either size is empty.
QRect cropRect(QSize picture, std::optional<QRect> head, QSize shape);

} // namespace FaceCrop

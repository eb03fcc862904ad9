#include "photos/FaceFinder.h"

// dlib's settings ask for LAPACK and BLAS, which the detector needs only once, for one small matrix
// while it is set up: dlib's own code does that as well, and the program need not load them. The two
// headers that read the settings come first, so what is undone here stays undone.
#include <dlib/assert.h>
#include <dlib/test_for_odr_violations.h>
#undef DLIB_USE_BLAS
#undef DLIB_USE_LAPACK
#include <dlib/image_processing/frontal_face_detector.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace FaceFinder {

namespace {

// Where the head lies around the detector's box, which reaches from the eyebrows to the chin:
// measured on faces drawn to a head's proportions (eyes halfway between crown and chin).
constexpr double headHeightPerBox = 1.5;
constexpr double crownAboveBox = 0.45; // of the box's height
constexpr double headWidthPerHeight = 0.78;

const dlib::frontal_face_detector &prototype()
{
    // Built once (it unpacks its weights); each search works on its own copy, a fraction of a
    // millisecond, because a detector keeps the picture it scans in itself.
    static const dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    return detector;
}

// The detector's box around the largest face, in the pixels of `grey`, looked at with its longer
// side `longSide` long.
std::optional<QRectF> largestFace(const QImage &grey, int longSide)
{
    const double scale = double(std::max(grey.width(), grey.height())) / longSide;
    const QSize size(std::max(1, int(std::lround(grey.width() / scale))),
                     std::max(1, int(std::lround(grey.height() / scale))));
    const QImage looked = grey.size() == size ? grey
                                              : grey.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    dlib::array2d<unsigned char> pixels(looked.height(), looked.width());
    for (int y = 0; y < looked.height(); ++y)
        std::copy_n(looked.constScanLine(y), looked.width(), &pixels[y][0]);

    dlib::frontal_face_detector detector = prototype();
    const std::vector<dlib::rectangle> faces = detector(pixels);
    if (faces.empty())
        return std::nullopt;
    const dlib::rectangle largest = *std::max_element(
        faces.begin(), faces.end(), [](const dlib::rectangle &a, const dlib::rectangle &b) { return a.area() < b.area(); });
    const double back = double(grey.width()) / looked.width();
    return QRectF(double(largest.left()) * back, double(largest.top()) * back, double(largest.width()) * back,
                  double(largest.height()) * back);
}

} // namespace

void prepare()
{
    try {
        (void)prototype();
    } catch (...) {
        // The first look tries again and fails alone.
    }
}

std::optional<QRect> findHead(const QImage &picture, QSize reportIn)
{
    if (picture.isNull())
        return std::nullopt;
    if (reportIn.isEmpty())
        reportIn = picture.size();
    try {
        // A camera's picture handed in whole is first brought down to what the second look uses.
        const QImage base = std::max(picture.width(), picture.height()) > secondLook
                                ? picture.scaled(secondLook, secondLook, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                : picture;
        const QImage grey = base.convertToFormat(QImage::Format_Grayscale8);
        const int longSide = std::max(grey.width(), grey.height());
        std::optional<QRectF> face = largestFace(grey, std::min(longSide, firstLook));
        if (!face)
            face = largestFace(grey, std::min(2 * longSide, secondLook));
        if (!face)
            return std::nullopt;

        const double scale = double(reportIn.width()) / grey.width();
        const double height = face->height() * scale * headHeightPerBox;
        const double width = height * headWidthPerHeight;
        const double top = (face->top() - crownAboveBox * face->height()) * scale;
        const double centreX = face->center().x() * scale;
        return QRect(int(std::lround(centreX - width / 2)), int(std::lround(top)), int(std::lround(width)),
                     int(std::lround(height)));
    } catch (...) {
        // Out of memory or a detector fault: the photo is shown with the plain cut instead.
        return std::nullopt;
    }
}

} // namespace FaceFinder

// How many sample photos are framed right by the face crop, against the plain cut.
// Usage: face_crop_bench FOLDER   (FOLDER made by tools/make_sample_photos.py, with its heads.json)
//
// A photo is framed right when the drawn head (clipped to the photo) lies wholly inside the shown
// part and fills 35 to 65 % of its height; a photo without anyone is framed right when no head is
// found in it. Each photo is decoded as the game would look at it: upright, no larger than the
// finder's probe, then the head is looked for and the cut computed for three place shapes.

#include "photos/FaceCrop.h"
#include "photos/FaceFinder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// A label for the summary lines and the size of the place the cut is computed for.
struct Shape
{
    const char *label;
    QSize size;
};

// The first shape, the board's tile, also gives the head-percent column printed before the
// per-shape results.
constexpr Shape shapes[] = {{"tile 253x240", {253, 240}}, {"wide 4:3", {400, 300}}, {"tall 3:4", {300, 400}}};

// The head, clipped to the picture first, must lie inside the cut, while the share uses the head's
// full height; for example, a head 120 high in a cut 240 high gives 0.5, which is within 0.35 to
// 0.65.
bool framedRight(QRect cut, QRect head, QSize picture)
{
    const double share = double(head.height()) / cut.height();
    return cut.contains(head.intersected(QRect(QPoint(), picture))) && share >= 0.35 && share <= 0.65;
}

// Intersection over union of the two areas; boxes that do not meet give an empty intersection and
// so 0. For example, two 10x10 boxes shifted 5 sideways share 50, union 150, giving 0.33.
double overlap(QRect a, QRect b)
{
    const QRect both = a.intersected(b);
    const double common = double(both.width()) * both.height();
    return common / (double(a.width()) * a.height() + double(b.width()) * b.height() - common);
}

// The VmHWM line of /proc/self/status, the process's peak resident memory in kB, or -1 when the
// file cannot be read or has no such line.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile file(folder + QStringLiteral("/heads.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no heads.json in %s\n", argv[1]);
        return 2;
    }
    const QJsonObject heads = QJsonDocument::fromJson(file.readAll()).object();

    // Times a first detection on a plain grey image, so the detector's set-up cost is not charged
    // to the first photo.
    QElapsedTimer clock;
    clock.start();
    QImage warm(64, 64, QImage::Format_RGB32);
    warm.fill(Qt::gray);
    FaceFinder::findHead(warm);
    std::printf("detector set-up (first call): %lld ms\n\n", clock.elapsed());

    int photos = 0;
    int found = 0;
    // One counter per shape, for the face crop and for the plain cut.
    int faceRight[std::size(shapes)] = {};
    int plainRight[std::size(shapes)] = {};
    std::vector<qint64> times;
    std::printf("%-32s %6s %6s %5s %5s  %s\n", "photo", "found", "IoU", "ms", "head%", "framed right (face crop / plain) per shape");
    // Keys of heads.json are file names inside the folder; values are the drawn head boxes.
    for (auto it = heads.begin(); it != heads.end(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize stored = reader.size();
        // With auto-transform on, the stored size is before rotation; a quarter turn swaps width
        // and height, so a stored 4000x3000 becomes an upright 3000x4000.
        const bool quarterTurn = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize upright = quarterTurn ? stored.transposed() : stored;
        // Only shrinks, keeping the aspect ratio, so the longer side becomes the probe side;
        // smaller photos are read at their own size.
        if (std::max(stored.width(), stored.height()) > FaceFinder::probeSide)
            reader.setScaledSize(stored.scaled(FaceFinder::probeSide, FaceFinder::probeSide, Qt::KeepAspectRatio));
        // Timed from here: decoding and the head search together.
        clock.restart();
        const QImage probe = reader.read();
        const std::optional<QRect> head = FaceFinder::findHead(probe, upright);
        times.push_back(clock.elapsed());

        const QJsonArray box = it.value().toArray();
        // Four numbers are x, y, width and height; any other length means nobody is drawn in the
        // photo.
        const std::optional<QRect> drawn = box.size() == 4 ? std::optional<QRect>(QRect(box[0].toInt(), box[1].toInt(),
                                                                                       box[2].toInt(), box[3].toInt()))
                                                           : std::nullopt;
        ++photos;
        // Counted as right when finder and drawing agree: a head found where one is drawn, or none
        // found where none is.
        found += head.has_value() == drawn.has_value();
        std::printf("%-32s %6s %6.2f %5lld", qPrintable(it.key()), head ? "yes" : "no",
                    head && drawn ? overlap(*head, *drawn) : 0.0, times.back());
        const QRect tileCut = FaceCrop::cropRect(upright, head, shapes[0].size);
        // The drawn head's height as a percent of the tile cut's height, 0 when none is drawn.
        std::printf(" %5.0f ", drawn ? 100.0 * drawn->height() / tileCut.height() : 0.0);
        for (std::size_t s = 0; s < std::size(shapes); ++s) {
            const QRect cut = FaceCrop::cropRect(upright, head, shapes[s].size);
            const QRect plain = FaceCrop::cropRect(upright, std::nullopt, shapes[s].size);
            // A photo without anyone is right for the face crop only if no head was found; the
            // plain cut is never counted right for it.
            const bool right = drawn ? framedRight(cut, *drawn, upright) : !head;
            const bool plainOk = drawn && framedRight(plain, *drawn, upright);
            faceRight[s] += right;
            plainRight[s] += plainOk;
            std::printf(" %s/%s", right ? "yes" : "no ", plainOk ? "yes" : "no ");
        }
        std::printf("\n");
    }
    // Sorted so the middle element serves as the median (the upper of the two middles for an even
    // count) and the last as the maximum.
    std::sort(times.begin(), times.end());
    std::printf("\nphotos: %d; face found where there is one, none where there is none: %d of %d\n", photos, found, photos);
    for (std::size_t s = 0; s < std::size(shapes); ++s)
        std::printf("framed right, %-13s face crop %2d of %d, plain cut %2d of %d\n", shapes[s].label, faceRight[s], photos,
                    plainRight[s], photos);
    if (!times.empty())
        std::printf("decode + find per photo: median %lld ms, max %lld ms; peak resident memory %ld kB\n",
                    times[times.size() / 2], times.back(), peakKilobytes());
    return 0;
}

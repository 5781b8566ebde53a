/*
 * Describes a die as a function from a point in design units to a colour, and leaves it to render
 * to make pixels of it. A point on the rounded front face takes the pip or face colour, one in a
 * side band the colour of the neighbouring face, and everything else is black. Pip centres are
 * worked out once for each picture, not for each point. Only the first six codes are drawn this
 * way; the others are turned copies.
 */
#include "die_picture.h"

#include "die_faces.h"

#include <algorithm>
#include <cmath>

namespace dice {

namespace {

constexpr double centre = diePictureDesignSize / 2;
constexpr double faceInset = 4.0;  // the room left for the side bands
constexpr double cornerRadius = 16.0;
constexpr double bandDepth = 4.0;
constexpr double bandHalfLength = 21.0;
constexpr double pipRadius = 8.5;
// From one pip's centre to the next: the gaps between pips (6 units) about
// match the margin to the face's edge (7 units).
constexpr double pipSpacing = 23.0;

bool insideFace(Point point)
{
    // The clamp finds the nearest point of an inner square running from 20 to 65. Beside a
    // straight edge only one difference is non-zero, which puts the edge at 4; near a corner both
    // count, which rounds it with radius 16.
    const double low = faceInset + cornerRadius;
    const double high = diePictureDesignSize - low;
    const double dx = point.x - std::clamp(point.x, low, high);
    const double dy = point.y - std::clamp(point.y, low, high);
    return dx * dx + dy * dy <= cornerRadius * cornerRadius;
}

bool onAnyPip(const std::vector<Point> &pipCentres, Point point)
{
    return std::ranges::any_of(pipCentres, [point](Point pip) {
        const double dx = point.x - pip.x;
        const double dy = point.y - pip.y;
        return dx * dx + dy * dy <= pipRadius * pipRadius;
    });
}

// `along` is measured from the middle of the side, `depth` inwards from the
// picture's edge; the band's outer edge is half an ellipse.
bool insideBand(double along, double depth)
{
    const double t = along / bandHalfLength;
    // Leaving at the ends of the band also keeps the square root below from a negative argument.
    if (std::abs(t) >= 1.0 || depth >= faceInset)
        return false;
    // At the middle the band starts at depth 0; halfway to its end, t = 0.5, it starts at about
    // 0.54.
    return depth >= faceInset - bandDepth * std::sqrt(1.0 - t * t);
}

std::optional<int> bandFace(const DieView &view, Point point)
{
    const double size = diePictureDesignSize;
    // Each test passes the distance from its own edge as depth. The bands keep to 21.5 to 63.5
    // along their sides, so no two overlap and the order of tests is free.
    if (insideBand(point.x - centre, point.y))
        return view.top;
    if (insideBand(point.y - centre, size - point.x))
        return view.right;
    if (insideBand(point.x - centre, size - point.y))
        return view.bottom;
    if (insideBand(point.y - centre, point.x))
        return view.left;
    return std::nullopt;
}

std::vector<Point> pipCentres(const DieView &view)
{
    std::vector<Point> centres;
    // Rows grow downwards like y: the pips of code 2 land at (19.5, 19.5) and (65.5, 65.5).
    for (const GridPoint pip : pipsOf(view.front, view.pipLie))
        centres.push_back({centre + pip.column * pipSpacing, centre + pip.row * pipSpacing});
    return centres;
}

Rgb dieColourAt(const DieView &view, const std::vector<Point> &pips, Point point)
{
    if (insideFace(point))
        return onAnyPip(pips, point) ? black : faceRgb(view.front);
    if (const auto face = bandFace(view, point))
        return faceRgb(*face);
    return black;
}

}  // namespace

Picture drawDiePicture(const DieView &view, int pixels)
{
    const std::vector<Point> pips = pipCentres(view);
    // Holds references to locals, so the scene must not outlive this call. It gives a colour for
    // every point, background included.
    const Scene scene = [&view, &pips](Point point) { return std::optional(dieColourAt(view, pips, point)); };
    return render(scene, diePictureDesignSize, pixels);
}

std::vector<Picture> drawAllDiePictures(int pixels)
{
    std::vector<Picture> pictures;
    // Codes must go in ascending order, as each turned picture reads an earlier entry: code 7
    // turns entry 0, and code 13 turns entry 6, itself already turned once. The checks in
    // orientation_table.h prove that this matches the table.
    for (int code = 1; code <= orientationCount; ++code) {
        if (code <= facesPerDie)
            pictures.push_back(drawDiePicture(viewOf(code), pixels));
        else
            pictures.push_back(turnedClockwise(pictures[static_cast<std::size_t>(code - 1 - facesPerDie)]));
    }
    return pictures;
}

}  // namespace dice

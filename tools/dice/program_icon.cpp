#include "program_icon.h"

#include "die_faces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dice {

namespace {

constexpr double outlineWidth = 1.0;
constexpr int pixelArtSize = 32;

Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

Point operator*(double factor, Point a)
{
    return {factor * a.x, factor * a.y};
}

double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}

double cross(Point a, Point b)
{
    return a.x * b.y - a.y * b.x;
}

double distanceToSegment(Point point, Point start, Point end)
{
    const Point along = end - start;
    const double t = std::clamp(dot(point - start, along) / dot(along, along), 0.0, 1.0);
    const Point offset = point - (start + t * along);
    return std::sqrt(dot(offset, offset));
}

// A face seen in perspective: the unit square of the face mapped onto the
// parallelogram origin + u·across + v·down, u and v from 0 to 1, with the
// face's own top left at `origin`. Pip sizes are in face units.
struct FaceInView {
    Point origin;
    Point across;
    Point down;
    int face;
    double pipSpacing;
    double pipRadius;
    bool showsPips;

    Point faceCoordinates(Point point) const
    {
        const Point offset = point - origin;
        const double area = cross(across, down);
        return {cross(offset, down) / area, cross(across, offset) / area};
    }

    // Distance to the outline, positive inside the face.
    double signedDistance(Point point) const
    {
        const std::array corners{origin, origin + across, origin + across + down, origin + down};
        double distance = distanceToSegment(point, corners[3], corners[0]);
        for (std::size_t side = 0; side + 1 < corners.size(); ++side)
            distance = std::min(distance, distanceToSegment(point, corners[side], corners[side + 1]));
        const Point inFace = faceCoordinates(point);
        const bool inside = inFace.x >= 0 && inFace.x <= 1 && inFace.y >= 0 && inFace.y <= 1;
        return inside ? distance : -distance;
    }
};

bool onPip(const FaceInView &view, Point point)
{
    const Point inFace = view.faceCoordinates(point);
    return std::ranges::any_of(pipsOf(view.face, PipLie::symmetric), [&view, inFace](GridPoint pip) {
        const Point centre{0.5 + pip.column * view.pipSpacing, 0.5 + pip.row * view.pipSpacing};
        const Point offset = inFace - centre;
        return dot(offset, offset) <= view.pipRadius * view.pipRadius;
    });
}

std::optional<Rgb> colourOnFace(const FaceInView &view, Point point)
{
    const double distance = view.signedDistance(point);
    if (distance < -outlineWidth / 2)
        return std::nullopt;
    if (distance < outlineWidth / 2 || (view.showsPips && onPip(view, point)))
        return black;
    return faceColour(view.face);
}

// A die seen from the front, a little from above and from the right: the
// back of the die lies `depth` to the right and `depth` up. Sizes are in
// design units; the pips of the front face are drawn at every size, those
// of the top and the side only where there are pixels enough for them.
struct DieSketch {
    Point frontTopLeft;
    double side;
    double depth;
    double pipSpacing;
    double pipRadius;
    int frontFace;
    int topFace;
    int rightFace;

    std::array<FaceInView, 3> faces(bool detailed) const
    {
        const Point across{side, 0};
        const Point down{0, side};
        const Point back{depth, -depth};
        const double spacing = pipSpacing / side;
        const double radius = pipRadius / side;
        return {{
            {frontTopLeft, across, down, frontFace, spacing, radius, true},
            {frontTopLeft + back, across, -1.0 * back, topFace, spacing, radius, detailed},
            {frontTopLeft + across, back, down, rightFace, spacing, radius, detailed},
        }};
    }
};

// Back to front: the yellow six stands before the cyan five. Edges lie on
// pixel centres and pips on pixel corners of the 32 × 32 icon, so that icon
// is crisp pixel art: one-pixel outlines, pips of 2 × 2 pixels.
constexpr std::array<DieSketch, 2> dice{{
    {{2.5, 5.5}, 11.0, 4.0, 3.0, 1.0, 5, 3, 1},
    {{11.5, 16.5}, 13.0, 5.0, 4.0, 1.25, 6, 3, 2},
}};

std::optional<Rgb> iconColourAt(Point point, bool detailed)
{
    std::optional<Rgb> colour;
    for (const DieSketch &die : dice)
        for (const FaceInView &face : die.faces(detailed))
            if (const auto onFace = colourOnFace(face, point))
                colour = onFace;
    return colour;
}

} // namespace

Picture drawProgramIcon(int pixels)
{
    const bool pixelArt = pixels <= pixelArtSize;
    const Scene scene = [pixelArt](Point point) { return iconColourAt(point, !pixelArt); };
    return render(scene, iconDesignSize, pixels, pixelArt ? Sampling::pixelCentre : Sampling::smooth);
}

} // namespace dice

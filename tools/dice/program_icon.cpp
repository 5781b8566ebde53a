#include "program_icon.h"

#include "die_faces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace dice {

namespace {

constexpr double outlineWidth = 1.0;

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
// face's own top left at `origin`. Pips are given in face units.
class FaceInView
{
public:
    FaceInView(Point origin, Point across, Point down, int face, std::vector<Point> pips, double pipRadius)
        : origin_(origin)
        , across_(across)
        , down_(down)
        , corners_{origin, origin + across, origin + across + down, origin + down}
        , colour_(faceRgb(face))
        , pips_(std::move(pips))
        , pipRadius_(pipRadius)
    {
    }

    std::optional<Rgb> colourAt(Point point) const
    {
        const Point inFace = faceCoordinates(point);
        const double distance = distanceToOutline(point);
        const bool inside = inFace.x >= 0 && inFace.x <= 1 && inFace.y >= 0 && inFace.y <= 1;
        if (!inside && distance > outlineWidth / 2)
            return std::nullopt;
        if (distance < outlineWidth / 2 || onPip(inFace))
            return black;
        return colour_;
    }

private:
    Point faceCoordinates(Point point) const
    {
        const Point offset = point - origin_;
        const double area = cross(across_, down_);
        return {cross(offset, down_) / area, cross(across_, offset) / area};
    }

    double distanceToOutline(Point point) const
    {
        double distance = distanceToSegment(point, corners_.back(), corners_.front());
        for (std::size_t side = 0; side + 1 < corners_.size(); ++side)
            distance = std::min(distance, distanceToSegment(point, corners_[side], corners_[side + 1]));
        return distance;
    }

    bool onPip(Point inFace) const
    {
        return std::ranges::any_of(pips_, [this, inFace](Point pip) {
            const Point offset = inFace - pip;
            return dot(offset, offset) <= pipRadius_ * pipRadius_;
        });
    }

    Point origin_;
    Point across_;
    Point down_;
    std::array<Point, 4> corners_;
    Rgb colour_;
    std::vector<Point> pips_;
    double pipRadius_;
};

// A die seen from the front, a little from above and from the right: the
// back of the die lies `depth` to the right and `depth` up. Sizes are in
// design units.
struct DieSketch
{
    Point frontTopLeft;
    double side;
    double depth;
    double pipSpacing;
    double pipRadius;
    int frontFace;
    int topFace;
    int rightFace;
};

// Back to front: the yellow six stands before the cyan five. Edges lie on
// pixel centres and pips on pixel corners of the 32 × 32 icon, so that icon
// is crisp pixel art: one-pixel outlines, pips of 2 × 2 pixels.
constexpr std::array<DieSketch, 2> dice{{
    {{2.5, 5.5}, 11.0, 4.0, 3.0, 1.0, 5, 3, 1},
    {{11.5, 16.5}, 13.0, 5.0, 4.0, 1.25, 6, 3, 2},
}};

std::vector<Point> pipsInFaceUnits(const DieSketch &die, int face)
{
    std::vector<Point> pips;
    for (const GridPoint pip : pipsOf(face, PipLie::symmetric))
        pips.push_back({0.5 + pip.column * die.pipSpacing / die.side, 0.5 + pip.row * die.pipSpacing / die.side});
    return pips;
}

// The faces front to back. The pips of the front faces are drawn at every
// size, those of the tops and sides only where there are pixels enough.
std::vector<FaceInView> facesFrontToBack(bool detailed)
{
    std::vector<FaceInView> faces;
    for (auto die = dice.rbegin(); die != dice.rend(); ++die) {
        const Point across{die->side, 0};
        const Point down{0, die->side};
        const Point back{die->depth, -die->depth};
        const double radius = die->pipRadius / die->side;
        auto pipsIfDetailed = [&](int face) { return detailed ? pipsInFaceUnits(*die, face) : std::vector<Point>{}; };
        faces.emplace_back(die->frontTopLeft, across, down, die->frontFace, pipsInFaceUnits(*die, die->frontFace),
                           radius);
        faces.emplace_back(die->frontTopLeft + back, across, -1.0 * back, die->topFace, pipsIfDetailed(die->topFace),
                           radius);
        faces.emplace_back(die->frontTopLeft + across, back, down, die->rightFace, pipsIfDetailed(die->rightFace),
                           radius);
    }
    return faces;
}

}  // namespace

Picture drawProgramIcon(int pixels)
{
    const bool pixelArt = pixels <= iconDesignSize;  // one pixel to the design unit
    const std::vector<FaceInView> faces = facesFrontToBack(!pixelArt);
    const Scene scene = [&faces](Point point) -> std::optional<Rgb> {
        for (const FaceInView &face : faces)
            if (const auto colour = face.colourAt(point))
                return colour;
        return std::nullopt;
    };
    return render(scene, iconDesignSize, pixels, pixelArt ? Sampling::pixelCentre : Sampling::smooth);
}

}  // namespace dice

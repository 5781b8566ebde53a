#pragma once

// What the picture of each orientation code shows: the faces seen on the
// front and on the four sides, and how the pips of faces 2, 3 and 6 lie.

#include <array>
#include <cstddef>

namespace dice {

// Faces 1, 4 and 5 look alike in every position; faces 2 and 3 lie along a
// diagonal, face 6 in two columns or two rows.
enum class PipLie { symmetric, topLeftToBottomRight, topRightToBottomLeft, twoColumns, twoRows };

struct DieView
{
    int front;
    int top;
    int right;
    int bottom;
    int left;
    PipLie pipLie;

    constexpr bool operator==(const DieView &) const = default;
};

inline constexpr int orientationCount = 24;
inline constexpr int facesPerDie = 6;

// Code 1 shows face 1 in front, face 2 on top and face 4 on the right; the
// turns of the die lead from there to every other code.
inline constexpr std::array<DieView, orientationCount> orientationTable{{
    {1, 2, 4, 5, 3, PipLie::symmetric},
    {2, 6, 4, 1, 3, PipLie::topLeftToBottomRight},
    {3, 2, 1, 5, 6, PipLie::topLeftToBottomRight},
    {4, 2, 6, 5, 1, PipLie::symmetric},
    {5, 1, 4, 6, 3, PipLie::symmetric},
    {6, 5, 4, 2, 3, PipLie::twoColumns},
    {1, 3, 2, 4, 5, PipLie::symmetric},
    {2, 3, 6, 4, 1, PipLie::topRightToBottomLeft},
    {3, 6, 2, 1, 5, PipLie::topRightToBottomLeft},
    {4, 1, 2, 6, 5, PipLie::symmetric},
    {5, 3, 1, 4, 6, PipLie::symmetric},
    {6, 3, 5, 4, 2, PipLie::twoRows},
    {1, 5, 3, 2, 4, PipLie::symmetric},
    {2, 1, 3, 6, 4, PipLie::topLeftToBottomRight},
    {3, 5, 6, 2, 1, PipLie::topLeftToBottomRight},
    {4, 5, 1, 2, 6, PipLie::symmetric},
    {5, 6, 3, 1, 4, PipLie::symmetric},
    {6, 2, 3, 5, 4, PipLie::twoColumns},
    {1, 4, 5, 3, 2, PipLie::symmetric},
    {2, 4, 1, 3, 6, PipLie::topRightToBottomLeft},
    {3, 1, 5, 6, 2, PipLie::topRightToBottomLeft},
    {4, 6, 5, 1, 2, PipLie::symmetric},
    {5, 4, 6, 3, 1, PipLie::symmetric},
    {6, 4, 2, 3, 5, PipLie::twoRows},
}};

constexpr const DieView &viewOf(int code)
{
    return orientationTable[static_cast<std::size_t>(code - 1)];
}

constexpr PipLie turnedClockwise(PipLie lie)
{
    switch (lie) {
    case PipLie::topLeftToBottomRight: return PipLie::topRightToBottomLeft;
    case PipLie::topRightToBottomLeft: return PipLie::topLeftToBottomRight;
    case PipLie::twoColumns: return PipLie::twoRows;
    case PipLie::twoRows: return PipLie::twoColumns;
    case PipLie::symmetric: break;
    }
    return PipLie::symmetric;
}

// A quarter turn clockwise of the picture carries each band one side on.
constexpr DieView turnedClockwise(const DieView &view)
{
    return {view.front, view.left, view.top, view.right, view.bottom, turnedClockwise(view.pipLie)};
}

namespace table_checks {

// The picture of code N + 6 is the picture of code N turned clockwise, and
// the front face of code N is ((N - 1) mod 6) + 1.
constexpr bool quarterTurnRuleHolds()
{
    for (int code = 1; code <= orientationCount; ++code) {
        if (viewOf(code).front != (code - 1) % facesPerDie + 1)
            return false;
        if (code + facesPerDie <= orientationCount && viewOf(code + facesPerDie) != turnedClockwise(viewOf(code)))
            return false;
    }
    return true;
}

struct Direction
{
    int x, y, z;
};

// Where each face points on the die of code 1 (x right, y up, z towards the viewer).
inline constexpr std::array<Direction, facesPerDie> faceDirections{{
    {0, 0, 1},
    {0, 1, 0},
    {-1, 0, 0},
    {1, 0, 0},
    {0, -1, 0},
    {0, 0, -1},
}};

constexpr int determinant(Direction a, Direction b, Direction c)
{
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
}

constexpr Direction directionOf(int face)
{
    return faceDirections[static_cast<std::size_t>(face - 1)];
}

constexpr bool hasTheUsualPipLie(const DieView &view)
{
    switch (view.front) {
    case 2:
    case 3: return view.pipLie == PipLie::topLeftToBottomRight || view.pipLie == PipLie::topRightToBottomLeft;
    case 6: return view.pipLie == PipLie::twoColumns || view.pipLie == PipLie::twoRows;
    default: return view.pipLie == PipLie::symmetric;
    }
}

// Every row shows one and the same die, never its mirror image: opposite
// faces add up to 7 and right, top and front keep the handedness of code 1.
constexpr bool everyViewIsTheSameDie()
{
    for (const DieView &view : orientationTable) {
        if (view.top + view.bottom != 7 || view.left + view.right != 7 || !hasTheUsualPipLie(view))
            return false;
        if (determinant(directionOf(view.right), directionOf(view.top), directionOf(view.front)) != 1)
            return false;
    }
    return true;
}

static_assert(quarterTurnRuleHolds());
static_assert(everyViewIsTheSameDie());

}  // namespace table_checks

}  // namespace dice

#pragma once

// The look of the six faces shared by the die pictures and the program
// icon: each face's colour (the game's own table) and its pips on a 3 × 3
// grid.

#include "face_colours.h"
#include "orientation_table.h"
#include "raster.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace dice {

constexpr Rgb faceRgb(int face)
{
    const FaceColour &colour = ::faceColour(face);
    return {colour.red, colour.green, colour.blue};
}

// A pip's place on the face: column and row, each -1, 0 or 1 from the centre
// (row -1 is at the top).
struct GridPoint
{
    int column;
    int row;
};

struct PipPattern
{
    std::size_t count;
    std::array<GridPoint, 6> pips;
};

// The usual patterns, faces 2 and 3 from top left to bottom right and face 6
// in two columns.
inline constexpr std::array<PipPattern, facesPerDie> pipPatterns{{
    {1, {{{0, 0}}}},
    {2, {{{-1, -1}, {1, 1}}}},
    {3, {{{-1, -1}, {0, 0}, {1, 1}}}},
    {4, {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}}},
    {5, {{{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}}},
    {6, {{{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}}},
}};

// The pips of `face` lying as `lie` says: the other lie of faces 2, 3 and 6
// is the usual pattern turned a quarter turn.
inline std::vector<GridPoint> pipsOf(int face, PipLie lie)
{
    const PipPattern &pattern = pipPatterns[static_cast<std::size_t>(face - 1)];
    const std::span<const GridPoint> usual(pattern.pips.data(), pattern.count);
    const bool turned = lie == PipLie::topRightToBottomLeft || lie == PipLie::twoRows;
    std::vector<GridPoint> pips;
    for (const GridPoint pip : usual)
        pips.push_back(turned ? GridPoint{-pip.row, pip.column} : pip);
    return pips;
}

}  // namespace dice

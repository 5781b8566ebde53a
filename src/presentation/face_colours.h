#pragma once

#include "turns.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The six faces of a die as the player sees them: each face's colour, by
// its French name for screen readers and by its red, green and blue values
// for the artwork that draws it.
struct FaceColour
{
    const char *name;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline constexpr std::array<FaceColour, 6> faceColours{{
    {"vert", 0, 255, 0},
    {"rouge", 255, 0, 0},
    {"magenta", 255, 0, 255},
    {"bleu", 0, 0, 255},
    {"cyan", 0, 255, 255},
    {"jaune", 255, 255, 0},
}};

// The face, 1 to 6, that orientation `code` (1 to 24) shows in front.
constexpr int frontFace(Orientation code)
{
    return (code - 1) % 6 + 1;
}

constexpr const FaceColour &faceColour(int face)
{
    return faceColours[static_cast<std::size_t>(face - 1)];
}

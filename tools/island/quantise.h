// Choosing 256 colours for a full-colour picture: median cut gives a first
// palette, a few rounds of k-means move each colour to the centre of the
// pixels it serves.
#pragma once

#include "image.h"

#include <array>
#include <cstdint>

namespace island {

struct PaletteColour
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

constexpr std::size_t paletteSize = 256;
using Palette = std::array<PaletteColour, paletteSize>;

Palette choosePalette(const Image &picture);

}  // namespace island

// Choosing 256 colours for a full-colour picture: median cut gives a first
// palette, a few rounds of k-means move each colour to the centre of the
// pixels it serves.
#pragma once

#include "bitmap_files.h"
#include "image.h"

#include <array>
#include <cstddef>

namespace island {

constexpr std::size_t paletteSize = 256;
using Palette = std::array<bitmap::Rgb, paletteSize>;

// Red, green and blue on the 0 to 255 scale of the palette, in floating
// point: what the palette search and the dithering measure and average.
using Channels = std::array<float, 3>;

Palette choosePalette(const Image &picture);

}  // namespace island

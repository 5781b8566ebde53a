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

Palette choosePalette(const Image &picture);

}  // namespace island

// Reducing a full-colour picture to palette indices with Floyd–Steinberg
// error diffusion.
#pragma once

#include "image.h"
#include "quantise.h"

#include <cstdint>
#include <vector>

namespace island {

// One index per pixel, rows from the top.
std::vector<std::uint8_t> ditherToPalette(const Image &picture, const Palette &palette);

}  // namespace island

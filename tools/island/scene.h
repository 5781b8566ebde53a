// The info picture's scene: a palm islet across a lagoon under a cloudy sky,
// with a lone figure wading at the left, rendered in full colour.
#pragma once

#include "image.h"

#include <cstdint>

namespace island {

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 398;

// `scale` pixels to a unit of the scene: 1 gives the picture of
// pictureWidth × pictureHeight pixels, 2 the same scene at twice the size.
Image renderScene(std::uint64_t seed, int scale = 1);

}  // namespace island

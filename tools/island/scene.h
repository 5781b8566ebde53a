// The info picture's scene: a palm islet across a lagoon under a cloudy sky,
// with a lone figure wading at the left, rendered in full colour.
#pragma once

#include "image.h"

#include <cstdint>

namespace island {

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 398;

Image renderScene(std::uint64_t seed);

}  // namespace island

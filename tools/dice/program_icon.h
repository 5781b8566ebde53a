#pragma once

// The program icon: two dice in perspective with black outlines and pips,
// the cyan five at the upper left behind the yellow six at the lower right.

#include "raster.h"

namespace dice {

// The icon is designed on a square of this many units, one pixel of the
// 32 × 32 icon each.
inline constexpr double iconDesignSize = 32.0;

// Up to 32 pixels the icon is crisp pixel art, the pips of the tops and
// sides left out; larger renders are smooth and show them.
Picture drawProgramIcon(int pixels);

}  // namespace dice

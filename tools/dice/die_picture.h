#pragma once

// The face-on picture of a die: the front face with its pips and, on each
// side, a band in the colour of the face that lies there.

#include "orientation_table.h"
#include "raster.h"

#include <vector>

namespace dice {

// The picture is designed on a square of this many units; one unit is one
// pixel of the plain pictures.
inline constexpr double diePictureDesignSize = 85.0;

Picture drawDiePicture(const DieView &view, int pixels);

// The picture of every code: codes 1 to 6 drawn from their views, each later
// code the picture six codes before it turned a quarter turn clockwise.
std::vector<Picture> drawAllDiePictures(int pixels);

}  // namespace dice

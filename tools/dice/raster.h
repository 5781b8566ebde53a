#pragma once

// A small raster of 8-bit colours and the supersampling renderer that fills
// it from an analytic scene.

#include "bitmap_files.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace dice {

using bitmap::black;
using bitmap::Rgb;

// A colour, not premultiplied, and how much of the pixel the scene covers,
// 0 to 255.
struct Pixel
{
    Rgb colour;
    std::uint8_t alpha;
};

// Square pictures only: every picture of the project is square.
struct Picture
{
    int size = 0;
    std::vector<Pixel> pixels;

    explicit Picture(int pictureSize);
    Pixel &at(int x, int y);
    const Pixel &at(int x, int y) const;
};

// The same picture turned a quarter turn clockwise about its centre.
Picture turnedClockwise(const Picture &picture);

struct Point
{
    double x;
    double y;
};

// The colour of a scene at a point in design units, or nothing where the
// scene is transparent.
using Scene = std::function<std::optional<Rgb>(Point)>;

// One sample at each pixel's centre gives crisp pixel art from a design
// aligned to the pixel grid; a regular grid of samples gives smooth edges.
enum class Sampling { pixelCentre, smooth };

// Renders the square [0, designSize]² of the scene into `pixels` × `pixels`.
// The samples of a pixel lie symmetrically about its centre, so symmetric
// scenes give symmetric pictures.
Picture render(const Scene &scene, double designSize, int pixels, Sampling sampling = Sampling::smooth);

}  // namespace dice

/*
 * Renders a scene by point sampling. render fixes the scale and the sample grid, renderPixel asks
 * the scene for a colour at each sample point, and resolve reduces the sums to one Pixel. Pixels
 * are stored row after row, and both at overloads rely on that layout, so x and y must lie in [0,
 * size).
 */
#include "raster.h"

#include <cstddef>

namespace dice {

namespace {

constexpr int smoothSamplesPerSide = 8;

struct SampleSums
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int covered = 0;

    void add(Rgb colour)
    {
        red += colour.red;
        green += colour.green;
        blue += colour.blue;
        ++covered;
    }
};

// Adding half the count rounds to nearest, halves upwards: 5 over 2 gives (5 + 1) / 2 = 3. The
// count must not be zero.
std::uint8_t roundedMean(int sum, int count)
{
    return static_cast<std::uint8_t>((sum + count / 2) / count);
}

// Integer sums keep the result independent of the order of the samples.
Pixel resolve(const SampleSums &sums, int samplesPerPixel)
{
    if (sums.covered == 0)
        return {black, 0};
    // Averaging over the covered samples alone keeps edge colours from darkening.
    const Rgb mean{roundedMean(sums.red, sums.covered), roundedMean(sums.green, sums.covered),
                   roundedMean(sums.blue, sums.covered)};
    // Coverage goes into alpha instead: 32 of 64 samples give (8160 + 32) / 64 = 128.
    return {mean, roundedMean(255 * sums.covered, samplesPerPixel)};
}

Pixel renderPixel(const Scene &scene, int x, int y, double designUnitsPerPixel, int samplesPerSide)
{
    SampleSums sums;
    for (int row = 0; row < samplesPerSide; ++row) {
        for (int column = 0; column < samplesPerSide; ++column) {
            // The half step centres the samples: one per side falls at x + 0.5, eight run from x +
            // 0.0625 to x + 0.9375.
            const double sampleX = x + (column + 0.5) / samplesPerSide;
            const double sampleY = y + (row + 0.5) / samplesPerSide;
            if (const auto colour = scene({sampleX * designUnitsPerPixel, sampleY * designUnitsPerPixel}))
                sums.add(*colour);
        }
    }
    return resolve(sums, samplesPerSide * samplesPerSide);
}

}  // namespace

Picture::Picture(int pictureSize)
    : size(pictureSize)
    , pixels(static_cast<std::size_t>(pictureSize) * static_cast<std::size_t>(pictureSize))
{
}

Pixel &Picture::at(int x, int y)
{
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)];
}

const Pixel &Picture::at(int x, int y) const
{
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)];
}

Picture turnedClockwise(const Picture &picture)
{
    Picture turned(picture.size);
    // Row y becomes column last - y, so with size 3 the top row ends up as the right-hand column.
    const int last = picture.size - 1;
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x)
            turned.at(last - y, x) = picture.at(x, y);
    return turned;
}

Picture render(const Scene &scene, double designSize, int pixels, Sampling sampling)
{
    Picture picture(pixels);
    const double designUnitsPerPixel = designSize / pixels;
    const int samplesPerSide = sampling == Sampling::smooth ? smoothSamplesPerSide : 1;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            picture.at(x, y) = renderPixel(scene, x, y, designUnitsPerPixel, samplesPerSide);
    return picture;
}

}  // namespace dice

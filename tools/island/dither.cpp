/*
 * Picks a palette entry for each pixel and hands the colour error on to neighbours that are still
 * to be visited. The working grid holds the picture plus the errors received so far, so each
 * choice depends on the earlier ones and the visiting order matters.
 */
#include "dither.h"

#include <algorithm>
#include <array>
#include <limits>

namespace island {

namespace {

std::uint8_t nearestIndex(const Palette &palette, const Channels &colour)
{
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const float dr = colour[0] - palette[i].red;
        const float dg = colour[1] - palette[i].green;
        const float db = colour[2] - palette[i].blue;
        const float d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the first of several equal entries win.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Floyd–Steinberg weights for the pixel ahead and the three below.
struct Spread
{
    // Counted in the direction of travel, so 1 means the pixel visited next.
    int dx;
    int dy;
    float share;
};
// The shares add up to 16/16, so inside the picture the whole error is passed on.
constexpr std::array<Spread, 4> errorSpread{Spread{1, 0, 7.0f / 16.0f}, Spread{-1, 1, 3.0f / 16.0f},
                                            Spread{0, 1, 5.0f / 16.0f}, Spread{1, 1, 1.0f / 16.0f}};

}  // namespace

std::vector<std::uint8_t> ditherToPalette(const Image &picture, const Palette &palette)
{
    const int width = picture.width();
    const int height = picture.height();
    Grid<Channels> working(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Light &pixel = picture.at(x, y);
            working.at(x, y) = {pixel.r * 255.0f, pixel.g * 255.0f, pixel.b * 255.0f};
        }

    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        // Serpentine order: every other row runs right to left, which keeps
        // the error from drifting into diagonal streaks.
        const bool leftToRight = y % 2 == 0;
        const int direction = leftToRight ? 1 : -1;
        for (int step = 0; step < width; ++step) {
            const int x = leftToRight ? step : width - 1 - step;
            Channels wanted = working.at(x, y);
            // Received errors can push a channel outside the palette's range. The error below is
            // measured from the clamped value, so the excess is dropped instead of building up.
            for (float &value : wanted)
                value = std::clamp(value, 0.0f, 255.0f);
            const std::uint8_t index = nearestIndex(palette, wanted);
            indices[static_cast<std::size_t>(y * width + x)] = index;
            // A channel wanted at 100 and given 92 leaves 8: 3.5 goes ahead, and 1.5, 2.5 and 0.5
            // go to the row below.
            const Channels error{wanted[0] - palette[index].red, wanted[1] - palette[index].green,
                                 wanted[2] - palette[index].blue};
            for (const Spread &spread : errorSpread) {
                // Without the mirroring, right-to-left rows would send the largest share to a
                // pixel already decided.
                const int nx = x + spread.dx * direction;
                const int ny = y + spread.dy;
                if (!working.contains(nx, ny))
                    continue;
                for (std::size_t axis = 0; axis < 3; ++axis)
                    working.at(nx, ny)[axis] += error[axis] * spread.share;
            }
        }
    }
    return indices;
}

}  // namespace island

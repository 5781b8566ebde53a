// The light the scene is painted with and the pixel grids it is painted on.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace island {

// Red, green and blue light, 1 at full, in floating point so that the
// painter can mix, filter and sum it; only choosePalette turns the finished
// picture into bitmap::Rgb, the colour files store.
struct Light
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

constexpr Light operator+(Light a, Light b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr Light operator-(Light a, Light b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
constexpr Light operator*(Light a, float k)
{
    return {a.r * k, a.g * k, a.b * k};
}
constexpr Light operator*(Light a, Light b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

constexpr Light mix(Light a, Light b, float t)
{
    return a + (b - a) * t;
}

// Colours are written as 8-bit values, the way a painter's palette reads.
constexpr Light rgb8(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

inline float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

inline float smoothstep(float edge0, float edge1, float v)
{
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Light premultiplied by how much of the pixel it covers, so layers
// composite with "over".
struct CoveredLight
{
    Light light;
    float coverage = 0.0f;
};

constexpr CoveredLight mix(CoveredLight a, CoveredLight b, float t)
{
    return {mix(a.light, b.light, t), a.coverage + (b.coverage - a.coverage) * t};
}

template <class Cell>
class Grid
{
public:
    // A grid of `scale` × `scale` cells per unit of the scene.
    Grid(int width, int height, int scale = 1)
        : width_(width * scale)
        , height_(height * scale)
        , scale_(scale)
        , cells_(width_ * height_)
    {
    }

    int width() const { return width_; }
    int scale() const { return scale_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Cell &at(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    const Cell &at(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }

    // Nearest cell inside the grid, so lookups beyond the border repeat the edge.
    const Cell &clampedAt(int x, int y) const
    {
        return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    }

private:
    int width_;
    int height_;
    int scale_;
    std::vector<Cell> cells_;
};

using Image = Grid<Light>;
using Layer = Grid<CoveredLight>;

// At (x, y) of the scene; cell centres sit at half-integer cell coordinates.
template <class Cell>
Cell sampleBilinear(const Grid<Cell> &grid, float x, float y)
{
    const float fx = x * static_cast<float>(grid.scale()) - 0.5f;
    const float fy = y * static_cast<float>(grid.scale()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Cell top = mix(grid.clampedAt(x0, y0), grid.clampedAt(x0 + 1, y0), tx);
    const Cell bottom = mix(grid.clampedAt(x0, y0 + 1), grid.clampedAt(x0 + 1, y0 + 1), tx);
    return mix(top, bottom, ty);
}

inline Light over(CoveredLight front, Light back)
{
    return front.light + back * (1.0f - front.coverage);
}

}  // namespace island

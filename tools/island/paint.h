// Painting shapes onto a layer. Each pixel's coverage is estimated from a
// grid of samples, so thin fronds and small limbs get smooth edges.
#pragma once

#include "image.h"

#include <algorithm>
#include <cmath>

namespace island {

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

constexpr Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Point operator*(Point a, float k)
{
    return {a.x * k, a.y * k};
}
inline float length(Point a)
{
    return std::hypot(a.x, a.y);
}
inline Point normalised(Point a)
{
    return a * (1.0f / std::max(length(a), 1e-6f));
}

// Pixels a shape may touch: [left, right) × [top, bottom).
struct Box
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline Box boxAround(Point a, Point b, float margin)
{
    return {static_cast<int>(std::floor(std::min(a.x, b.x) - margin)),
            static_cast<int>(std::floor(std::min(a.y, b.y) - margin)),
            static_cast<int>(std::ceil(std::max(a.x, b.x) + margin)) + 1,
            static_cast<int>(std::ceil(std::max(a.y, b.y) + margin)) + 1};
}

constexpr int samplesPerAxis = 4;

// Fraction of the pixel (x, y), `scale` pixels to a unit of the scene, for
// which `inside` holds.
template <class Inside>
float pixelCoverage(int x, int y, float scale, const Inside &inside)
{
    int hits = 0;
    for (int sy = 0; sy < samplesPerAxis; ++sy)
        for (int sx = 0; sx < samplesPerAxis; ++sx) {
            const Point p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samplesPerAxis) / scale,
                          (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samplesPerAxis) / scale};
            hits += inside(p) ? 1 : 0;
        }
    return static_cast<float>(hits) / (samplesPerAxis * samplesPerAxis);
}

// Paints `colourAt(p)` over the layer wherever `inside(p)` holds in `box`
// (in units of the scene).
template <class Inside, class ColourAt>
void paintShape(Layer &layer, Box box, const Inside &inside, const ColourAt &colourAt)
{
    const int k = layer.scale();
    const float scale = static_cast<float>(k);
    for (int y = std::max(box.top * k, 0); y < std::min(box.bottom * k, layer.height()); ++y)
        for (int x = std::max(box.left * k, 0); x < std::min(box.right * k, layer.width()); ++x) {
            const float cover = pixelCoverage(x, y, scale, inside);
            if (cover <= 0.0f)
                continue;
            const Light colour =
                colourAt(Point{(static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale});
            CoveredLight &cell = layer.at(x, y);
            cell.light = colour * cover + cell.light * (1.0f - cover);
            cell.coverage = cover + cell.coverage * (1.0f - cover);
        }
}

// Whether p lies within a stroke from a to b whose radius goes from
// radiusA to radiusB.
inline bool insideStroke(Point p, Point a, Point b, float radiusA, float radiusB)
{
    const Point ab = b - a;
    const Point ap = p - a;
    const float lengthSquared = std::max(ab.x * ab.x + ab.y * ab.y, 1e-6f);
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f);
    return length(p - (a + ab * t)) <= radiusA + (radiusB - radiusA) * t;
}

inline void paintStroke(Layer &layer, Point a, Point b, float radiusA, float radiusB, Light colour)
{
    paintShape(
        layer, boxAround(a, b, std::max(radiusA, radiusB)),
        [&](Point p) { return insideStroke(p, a, b, radiusA, radiusB); }, [&](Point) { return colour; });
}

inline void paintDisc(Layer &layer, Point centre, float radius, Light colour)
{
    paintStroke(layer, centre, centre, radius, radius, colour);
}

}  // namespace island

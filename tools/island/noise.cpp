/*
 * Computes noise from the seed and the coordinates alone, with no table or changing state, so
 * equal inputs give equal results in whatever order points are asked for. The call operator blends
 * four lattice values, and fractal adds up several such calls.
 */
#include "noise.h"

#include "image.h"

#include <cmath>

namespace island {

namespace {

// Integer hash with good avalanche (lowbias32).
std::uint32_t hash(std::uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

float quinticFade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float Noise::lattice(int ix, int iy) const
{
    // Hashing between the coordinates makes their order count, so (1, 2) and (2, 1) are not tied
    // to the same value.
    const std::uint32_t h = hash(static_cast<std::uint32_t>(ix) ^ hash(static_cast<std::uint32_t>(iy) ^ hash(seed_)));
    // The 24 bits kept fit a float exactly and map to [-1, 1).
    return static_cast<float>(h >> 8) / static_cast<float>(1U << 23) - 1.0f;
}

float Noise::operator()(float x, float y) const
{
    // Floor keeps the fraction in range below zero: -0.3 gives cell -1 and fraction 0.7.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = quinticFade(x - fx);
    const float ty = quinticFade(y - fy);
    const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float Noise::fractal(float x, float y, int octaves, float footprint) const
{
    // A lacunarity a little off 2 and a shift per octave keep the lattices
    // of successive octaves from lining up.
    constexpr float lacunarity = 2.03f;
    constexpr float octaveShift = 17.31f;
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    float frequency = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        const float detail = 1.0f - smoothstep(0.25f, 0.5f, footprint * frequency);
        const float shift = octaveShift * static_cast<float>(octave);
        sum += amplitude * detail * (*this)(x * frequency + shift, y * frequency - shift);
        // Faded octaves still count, so lost detail lowers the contrast instead of strengthening
        // the other octaves.
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= lacunarity;
    }
    return sum / total * 1.6f;
}

}  // namespace island

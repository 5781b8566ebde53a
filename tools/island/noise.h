// Value noise on an integer lattice and its fractal sum, the texture behind
// the clouds, the ripples and the lagoon floor.
#pragma once

#include <cstdint>

namespace island {

class Noise
{
public:
    explicit Noise(std::uint32_t seed)
        : seed_(seed)
    {
    }

    // Smoothly interpolated noise in [-1, 1], one feature per lattice unit.
    float operator()(float x, float y) const;

    // Sum of octaves, each twice as fine and half as strong, scaled to about
    // [-1, 1]. Octaves finer than twice `footprint` (the size of one pixel in
    // noise units) fade to their mean so that distant detail does not alias.
    float fractal(float x, float y, int octaves, float footprint = 0.0f) const;

private:
    float lattice(int ix, int iy) const;

    std::uint32_t seed_;
};

}  // namespace island

// A small seeded generator (SplitMix64): the same seed always paints the
// same picture, whatever the machine or the standard library.
#pragma once

#include <cstdint>

namespace island {

class Random
{
public:
    explicit Random(std::uint64_t seed)
        : state_(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [low, high).
    float uniform(float low, float high)
    {
        const float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24);
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_;
};

}  // namespace island

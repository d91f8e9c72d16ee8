#pragma once
// A seeded random generator with a fixed algorithm (xoshiro128**), so that a seed gives the same
// game on every machine and standard library.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();
    uint32_t Next();

private:
    uint32_t s_[4];
};

}  // namespace engine

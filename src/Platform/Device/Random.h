#pragma once

#include <cstdint>
#include <random>

namespace Platform {

// A seedable source of uniformly distributed numbers. The same seed gives the
// same sequence on the same build.
//
// Not thread-safe: one source per thread.
class RandomSource {
public:
    // Seeded from the system's entropy source.
    RandomSource();
    explicit RandomSource(std::uint32_t seed);

    void InitState(std::uint32_t seed);

    // A whole number from minInclusive to maxExclusive - 1; minInclusive when
    // the range is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // A number between the two ends, both included; the ends may come in
    // either order.
    float Range(float first, float second);
    // A number from 0 to 1, both included.
    float Value();

private:
    std::mt19937 _engine;
};

// The engine's shared generator, seeded from the system at start.
//
// Main thread only.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float first, float second);
    static float Value();

private:
    static RandomSource& Shared();
};

} // namespace Platform

/*
 * Draws uniform whole and real numbers from a Mersenne Twister engine, with one shared source
 * behind the static functions. Draws advance the engine, so a repeatable sequence needs the same
 * seed and the same order of calls.
 */
#include "Platform/Device/Random.h"

#include <algorithm>

namespace Platform {

RandomSource::RandomSource() : _engine(std::random_device{}()) {}

RandomSource::RandomSource(std::uint32_t seed) : _engine(seed) {}

void RandomSource::InitState(std::uint32_t seed) {
    _engine.seed(seed);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2. The
    // check above guarantees that the upper bound is not below the lower.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
}

float RandomSource::Range(float first, float second) {
    // t runs over [0, 1] with both ends reachable (unlike the half-open real
    // distribution), and the interpolation gives `second` exactly at t = 1.
    const double t = static_cast<double>(_engine()) / static_cast<double>(std::mt19937::max());
    const double value = static_cast<double>(first) * (1.0 - t) + static_cast<double>(second) * t;
    // std::clamp needs its bounds in ascending order, so min and max sort them: Range(5, 2) is
    // held between 2 and 5.
    return std::clamp(static_cast<float>(value), std::min(first, second), std::max(first, second));
}

float RandomSource::Value() {
    return Range(0.0f, 1.0f);
}

RandomSource& Random::Shared() {
    static RandomSource source;
    return source;
}

void Random::InitState(std::uint32_t seed) {
    Shared().InitState(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Shared().Range(minInclusive, maxExclusive);
}

float Random::Range(float first, float second) {
    return Shared().Range(first, second);
}

float Random::Value() {
    return Shared().Value();
}

} // namespace Platform

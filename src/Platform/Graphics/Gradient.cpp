/*
 * Samples a colour ramp from two independent key lists, one for colour and one for alpha, and
 * joins the two results into one RGBA value. SetKeys clamps and sorts both lists before storing
 * them, and Sample relies on that order when it walks the keys from the front.
 */
#include "Platform/Graphics/Gradient.h"

#include <algorithm>

namespace Platform {

namespace {

// The sort is stable, so keys sharing a time keep the order given and form a hard step: with B and
// C both at 0.5, time 0.5 reads B and later times blend on from C.
template <class Key> void SortKeys(std::vector<Key>& keys) {
    for (Key& key : keys) {
        key.Time = std::clamp(key.Time, 0.0f, 1.0f);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& left, const Key& right) { return left.Time < right.Time; });
}

// The keyed value at `time`: held at the ends, blended or held between keys.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Read read) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().Time) {
        return read(keys.front());
    }
    for (std::size_t index = 1; index < keys.size(); ++index) {
        const Key& previous = keys[index - 1];
        const Key& next = keys[index];
        if (time <= next.Time) {
            // Fixed takes the key at the end of the interval: between keys at 0.25 and 0.75, time
            // 0.5 reads the one at 0.75.
            if (mode == GradientMode::Fixed) {
                return read(next);
            }
            const float span = next.Time - previous.Time;
            // Keys at 0.2 and 0.6 with time 0.3 give a span of 0.4 and a blend of 0.25.
            const float blend = span > 0 ? (time - previous.Time) / span : 1.0f;
            return read(previous) + (read(next) - read(previous)) * blend;
        }
    }
    return read(keys.back());
}

} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortKeys(colorKeys);
    SortKeys(alphaKeys);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 rgb = Sample(_colorKeys, time, _mode, glm::vec3(1.0f),
                                 [](const GradientColorKey& key) { return key.Color; });
    const float alpha =
        Sample(_alphaKeys, time, _mode, 1.0f, [](const GradientAlphaKey& key) { return key.Alpha; });
    return {rgb, alpha};
}

// Compares the stored keys, already clamped and sorted, with exact float equality; lists of
// different lengths are unequal.
bool operator==(const Gradient& left, const Gradient& right) {
    const auto sameColor = [](const GradientColorKey& a, const GradientColorKey& b) {
        return a.Color == b.Color && a.Time == b.Time;
    };
    const auto sameAlpha = [](const GradientAlphaKey& a, const GradientAlphaKey& b) {
        return a.Alpha == b.Alpha && a.Time == b.Time;
    };
    return left._mode == right._mode &&
           std::equal(left._colorKeys.begin(), left._colorKeys.end(), right._colorKeys.begin(),
                      right._colorKeys.end(), sameColor) &&
           std::equal(left._alphaKeys.begin(), left._alphaKeys.end(), right._alphaKeys.begin(),
                      right._alphaKeys.end(), sameAlpha);
}

} // namespace Platform

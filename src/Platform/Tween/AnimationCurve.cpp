/*
 * Evaluates a curve either by calling a stored function or by cubic interpolation between
 * keyframes. The constructors set up what Evaluate relies on: a callable function, or at least one
 * key with the keys in ascending time. When a function is present it is used and the keys are
 * never looked at.
 */
#include "Platform/Tween/AnimationCurve.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>

namespace Platform {

AnimationCurve::AnimationCurve() : _keys{{0, 0, 1, 1}, {1, 1, 1, 1}} {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    if (_keys.empty()) {
        throw ArgumentException("A curve needs at least one key.", "keys");
    }
    // Evaluate's binary search needs this order. The sort is stable, so keys sharing a time keep
    // the order they were given in.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve::AnimationCurve(std::function<float(float)> function) : _function(std::move(function)) {
    if (!_function) {
        throw ArgumentNullException("function");
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_function) {
        return _function(time);
    }
    if (time <= _keys.front().Time) {
        return _keys.front().Value;
    }
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // An ordinary time now lies strictly between the first and last key, so `next` is never the
    // first key and `next - 1` exists.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float value, const Keyframe& key) { return value < key.Time; });
    const Keyframe& end = *next;
    const Keyframe& start = *(next - 1);
    const float span = end.Time - start.Time;
    if (span <= 0) {
        return end.Value;
    }
    // Tangents are slopes per unit of time, hence the factor `span` below. Keys (0, 0) and (2, 4)
    // with tangents 2 give, at time 1, s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
    const float s = (time - start.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * start.Value + (s3 - 2 * s2 + s) * span * start.OutTangent +
           (-2 * s3 + 3 * s2) * end.Value + (s3 - s2) * span * end.InTangent;
}

} // namespace Platform

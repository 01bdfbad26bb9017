#pragma once

// A custom easing curve: keyframes joined by cubic Hermite segments (value
// and tangents at each key), or any function of progress. Before the first
// key and after the last the curve holds the end values. Immutable; safe to
// share between tweens.

#include <functional>
#include <vector>

namespace Platform {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

class AnimationCurve {
public:
    // The straight line from (0, 0) to (1, 1).
    AnimationCurve();
    // Keys are sorted by time; an empty list throws ArgumentException.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // An empty function throws ArgumentNullException.
    explicit AnimationCurve(std::function<float(float)> function);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
    std::function<float(float)> _function;
};

} // namespace Platform

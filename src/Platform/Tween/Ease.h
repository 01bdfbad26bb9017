#pragma once

// Easing curves, numbered as they are stored in configuration: Linear 0,
// then sine, quad, cubic, quart, quint, expo, circ, elastic, back and bounce,
// each as in, out and in-out; Custom 31 is a curve given with the tween.

namespace Platform {

enum class Ease {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom = 31,
};

inline constexpr bool IsValidEase(int value) {
    return value >= 0 && value <= static_cast<int>(Ease::Custom);
}

// The eased progress at `t` in [0, 1] (0 at 0, 1 at 1; back and elastic
// overshoot in between). Custom has no formula here and reads as linear.
float Evaluate(Ease ease, float t);

} // namespace Platform

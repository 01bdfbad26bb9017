/*
 * Maps linear progress to eased progress with one closed formula per ease, chosen by a single
 * switch that keeps no state. The power in-out eases share InOutPower, and the bounce eases are
 * all built from OutBounce by mirroring and halving. Progress is not clamped here, so callers pass
 * values from 0 to 1.
 */
#include "Platform/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own lowest point and raised so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float strength = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1 / span) {
        return strength * t * t;
    }
    if (t < 2 / span) {
        t -= 1.5f / span;
        return strength * t * t + 0.75f;
    }
    if (t < 2.5f / span) {
        t -= 2.25f / span;
        return strength * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return strength * t * t + 0.984375f;
}

// In-out from a power curve: the in half scaled into [0, 0.5], mirrored after.
float InOutPower(float t, float power) {
    // With power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    // Both halves reach 0.5 in the middle.
    return t < 0.5f ? std::pow(2.0f, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

} // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
    case Ease::Custom:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return std::pow(t, 4.0f);
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return std::pow(t, 5.0f);
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // The power alone would give 2^-10, about 0.001, at 0, so the start is pinned to exactly
        // 0.
        return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        // Pinned for the same reason: the formula stops at about 0.999 when t is 1.
        return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1) {
            return t <= 0 ? 0 : 1;
        }
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic:
        if (t <= 0 || t >= 1) {
            return t <= 0 ? 0 : 1;
        }
        // A sine wave with a period of 0.3 in t, under an envelope that doubles every 0.1. The
        // ends are returned above because the wave is not exactly 0 at t = 0.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
    case Ease::OutElastic:
        if (t <= 0 || t >= 1) {
            return t <= 0 ? 0 : 1;
        }
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * Pi / 3)) + 1;
    case Ease::InOutElastic: {
        if (t <= 0 || t >= 1) {
            return t <= 0 ? 0 : 1;
        }
        // At t = 0.5 the wave is -1, so both branches below give 0.5 and the halves join without a
        // jump.
        const float wave = std::sin((20 * t - 11.125f) * (2 * Pi / 4.5f));
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * wave) / 2
                        : (std::pow(2.0f, -20 * t + 10) * wave) / 2 + 1;
    }
    case Ease::InBack:
        // The squared term wins early on, which pulls the value below 0: t = 0.5 gives about
        // -0.088.
        return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack:
        return 1 + (BackOvershoot + 1) * std::pow(t - 1, 3.0f) + BackOvershoot * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
        // A larger overshoot than the one-sided eases use. It cancels out at t = 0.5, where both
        // halves give 0.5.
        constexpr float overshoot = BackOvershoot * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((overshoot + 1) * 2 * t - overshoot)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((overshoot + 1) * (t * 2 - 2) + overshoot) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
        // OutBounce(0.5)) / 2, about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for a number outside the enum's list, which then reads as linear.
    return t;
}

} // namespace Platform

#pragma once

// Colours: `Color` is RGBA in four floats (0..1, what tweens animate), and
// `Color32` is the 8-bit form mesh vertices carry.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec4.hpp>

namespace Platform {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
} // namespace Colors

struct Color32 {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 255;

    // Clamps each channel to 0..1 and rounds to the nearest step.
    static Color32 FromColor(Color color) {
        const auto channel = [](float value) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        };
        return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    }
    Color ToColor() const { return Color{R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f}; }

    friend bool operator==(const Color32&, const Color32&) = default;
};

} // namespace Platform

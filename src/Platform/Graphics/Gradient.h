#pragma once

// A colour ramp over 0..1 of colour keys and alpha keys, blended linearly
// or held at each key (fixed). A value type.

#include "Platform/Graphics/Color.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Platform {

enum class GradientMode { Blend, Fixed };

struct GradientColorKey {
    glm::vec3 Color{1.0f};
    float Time = 0;
};

struct GradientAlphaKey {
    float Alpha = 1;
    float Time = 0;
};

class Gradient {
public:
    // White and opaque everywhere until keys are set.
    Gradient() = default;

    // Keys are kept sorted by time (clamped to 0..1); an empty list stands
    // for white or opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    // The colour at `time`, clamped to 0..1.
    Color Evaluate(float time) const;

    friend bool operator==(const Gradient&, const Gradient&);

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

} // namespace Platform

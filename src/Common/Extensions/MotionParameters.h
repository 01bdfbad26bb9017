#pragma once

// The two settings of one animation, authored in views and configuration
// assets. In JSON: {"Time": seconds, "Ease": stored ease number}.

#include "Platform/Tween/Ease.h"

#include <nlohmann/json.hpp>

namespace Companion {

struct MotionParameters {
    // Duration in seconds.
    float Time = 0;
    Platform::Ease Ease = Platform::Ease::Linear;

    bool operator==(const MotionParameters&) const = default;
};

// Members the document lacks keep their defaults. An ease number outside the
// list throws nlohmann's out-of-range error, so the loader refuses it.
inline void from_json(const nlohmann::json& json, MotionParameters& value) {
    value = MotionParameters{};
    if (auto time = json.find("Time"); time != json.end()) {
        value.Time = time->get<float>();
    }
    if (auto ease = json.find("Ease"); ease != json.end()) {
        const int number = ease->get<int>();
        if (!Platform::IsValidEase(number)) {
            throw nlohmann::json::out_of_range::create(406, "unknown ease number " + std::to_string(number),
                                                       &json);
        }
        value.Ease = static_cast<Platform::Ease>(number);
    }
}

inline void to_json(nlohmann::json& json, const MotionParameters& value) {
    json = {{"Time", value.Time}, {"Ease", static_cast<int>(value.Ease)}};
}

} // namespace Companion

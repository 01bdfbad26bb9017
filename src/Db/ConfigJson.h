#pragma once

// Reading configuration members over their defaults: a member the document
// lacks keeps its value; one of the wrong type throws nlohmann's error, and
// the loader then refuses the whole file. Vectors are JSON arrays [x, y],
// colours [red, green, blue, alpha] with components from 0 to 1, easings
// their stored number.

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Assets/DataAsset.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Tween/Ease.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Companion {

template <class Field> void ReadConfig(const nlohmann::json& object, std::string_view name, Field& field) {
    Platform::ReadOver(object, name, field);
}

template <glm::length_t Length, class Component>
void ReadConfig(const nlohmann::json& object, std::string_view name, glm::vec<Length, Component>& field) {
    if (!object.is_object()) {
        return;
    }
    auto found = object.find(name);
    if (found == object.end()) {
        return;
    }
    const auto components = found->get<std::vector<Component>>();
    if (components.size() != static_cast<std::size_t>(Length)) {
        throw nlohmann::json::type_error::create(
            302, std::string(name) + " needs " + std::to_string(Length) + " components", &*found);
    }
    for (glm::length_t index = 0; index < Length; ++index) {
        field[index] = components[static_cast<std::size_t>(index)];
    }
}

inline void ReadConfig(const nlohmann::json& object, std::string_view name, Platform::Ease& field) {
    if (!object.is_object()) {
        return;
    }
    auto found = object.find(name);
    if (found == object.end()) {
        return;
    }
    const int number = found->get<int>();
    if (!Platform::IsValidEase(number)) {
        throw nlohmann::json::out_of_range::create(406, "unknown ease number " + std::to_string(number),
                                                   &*found);
    }
    field = static_cast<Platform::Ease>(number);
}

} // namespace Companion

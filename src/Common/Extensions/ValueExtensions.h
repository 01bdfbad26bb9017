#pragma once

// Small conversions the views share. Any thread unless a function says
// otherwise.

#include "Platform/Graphics/Color.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Utils/ENetworkStatus.h"

#include <glm/vec2.hpp>
#include <string_view>

namespace Companion {

class ColorExtension {
public:
    ColorExtension() = delete;
    // The colour with its alpha replaced.
    static Platform::Color ChangeAlpha(Platform::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

class EnumExtension {
public:
    EnumExtension() = delete;
    // The manager's status as the chat shows it; any other value raises
    // InvalidEnumArgumentException.
    static std::string_view ToStringExtension(ENetworkStatus networkStatus);
};

class TransformExtension {
public:
    TransformExtension() = delete;
    // The same object as a UI rectangle, or none when it is another kind of
    // transform. A missing or destroyed transform raises
    // ArgumentNullException naming "transform". Main thread.
    static Platform::Ref<Platform::RectTransform>
    AsRectTransform(Platform::Ref<Platform::Transform> transform);
};

class LinkExtension {
public:
    LinkExtension() = delete;
    // True for an absolute http or https address naming a host, with no
    // space or control character: the only links the app opens.
    static bool IsWebLink(std::string_view url);
};

class ListExtension {
public:
    ListExtension() = delete;
    template <class List> static bool IsEmpty(const List& list) { return list.size() == 0; }
};

class Vector2Extension {
public:
    Vector2Extension() = delete;
    // `amount` taken from both components.
    static glm::vec2 Decrease(glm::vec2 vector, float amount) { return vector - glm::vec2(amount); }
};

} // namespace Companion

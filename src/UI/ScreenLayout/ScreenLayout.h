#pragma once

// Placing a view's objects as the screen sketches give them: rectangles in
// canvas units measured from the top-left corner of a full-screen parent
// (1080 x 2400), or from its bottom edge for bars that sit on it. Main
// thread only, while a view builder runs.

#include "Platform/Graphics/Color.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"
#include "Platform/UI/Typography.h"

#include <string>

namespace Companion::ScreenLayout {

// Fills its parent. The position is set too: a rectangle that replaces an
// object's plain transform keeps that transform's place, which under a
// parent whose pivot is not its middle is not the anchors' own.
inline Platform::RectTransform& Stretch(Platform::GameObject& object) {
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

inline Platform::GameObject& Child(Platform::GameObject& parent, const std::string& name) {
    Platform::GameObject& child = parent.CreateChild(name);
    Stretch(child);
    return child;
}

// A child `width` x `height` whose top-left corner lies at (x, y) from the
// parent's top-left corner.
inline Platform::GameObject& Place(Platform::GameObject& parent, const std::string& name, float x, float y,
                                   float width, float height) {
    Platform::GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({width, height});
    return child;
}

// The same, centred across the parent's width.
inline Platform::GameObject& PlaceCentred(Platform::GameObject& parent, const std::string& name, float y,
                                          float width, float height) {
    Platform::GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0.5F, 1});
    rect.SetAnchorMax({0.5F, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetAnchoredPosition({0, -y});
    rect.SetSizeDelta({width, height});
    return child;
}

// A child centred on (x, y) of the parent's rectangle, (0, 0) its middle, y down.
inline Platform::GameObject& PlaceAround(Platform::GameObject& parent, const std::string& name, float x,
                                         float y, float width, float height) {
    Platform::GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0.5F, 0.5F});
    rect.SetAnchorMax({0.5F, 0.5F});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({width, height});
    return child;
}

inline Platform::RoundedImage& Rounded(Platform::GameObject& object, float radius, Platform::Color color) {
    auto& image = object.AddComponent<Platform::RoundedImage>();
    image.SetRadius(radius);
    image.SetColor(color);
    return image;
}

inline Platform::Text& Label(Platform::GameObject& object, std::string content,
                             const Platform::Theme::TextStyle& style, Platform::Color color,
                             Platform::TextAnchor alignment) {
    Platform::Text& text = Platform::Theme::AddText(object, std::move(content), style, color);
    text.SetAlignment(alignment);
    return text;
}

// A full-width pill button of the house style at (margin, y): accent fill
// and a navy label.
inline Platform::Button& PrimaryButton(Platform::GameObject& parent, const std::string& name, float y,
                                       std::string caption, Platform::Text** label = nullptr) {
    using namespace Platform::Theme;
    Platform::GameObject& object =
        Place(parent, name, Space::Margin, y, 1080 - 2 * Space::Margin, Size::PrimaryButtonHeight);
    Rounded(object, Radius::Pill, Colors::Accent);
    auto& button = object.AddComponent<Platform::Button>();
    Platform::Text& text = Label(Child(object, "Label"), std::move(caption), Type::Button,
                                 Colors::TextOnAccent, Platform::TextAnchor::MiddleCenter);
    if (label != nullptr) {
        *label = &text;
    }
    return button;
}

// An accent text button centred on y, 96 high.
inline Platform::Button& TextButton(Platform::GameObject& parent, const std::string& name, float y,
                                    std::string caption,
                                    Platform::Color color = Platform::Theme::Colors::Accent) {
    using namespace Platform::Theme;
    Platform::GameObject& object = PlaceCentred(parent, name, y, 1080 - 2 * Space::Margin, 96);
    object.AddComponent<Platform::Image>().SetColor(WithAlpha(Colors::Background, 0));
    auto& button = object.AddComponent<Platform::Button>();
    Label(Child(object, "Label"), std::move(caption), Type::Button, color,
          Platform::TextAnchor::MiddleCenter);
    return button;
}

} // namespace Companion::ScreenLayout

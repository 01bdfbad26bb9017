#pragma once

// The small steps every onboarding view builder repeats: objects placed by
// the design's top-left coordinates on the 1080 x 2400 canvas, theme texts,
// icons and buttons. Main thread only, while a view is built.

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"

#include <string>

namespace Companion::ViewKit {

// Gives `object` a rectangle filling its parent.
Platform::RectTransform& StretchRoot(Platform::GameObject& object);
// A child filling its parent.
Platform::GameObject& Stretched(Platform::GameObject& parent, std::string name);
// A child whose top-left corner is (x, y) from its parent's top-left, y down.
Platform::GameObject& Placed(Platform::GameObject& parent, std::string name, float x, float y, float width,
                             float height);
// A child of the given size centred on (x, y) from the parent's top-left.
Platform::GameObject& Centred(Platform::GameObject& parent, std::string name, float x, float y, float width,
                              float height);

Platform::Image& Fill(Platform::GameObject& object, Platform::Color color);
// A text in the house type style.
Platform::Text& Label(Platform::GameObject& object, std::string text, const Platform::Theme::TextStyle& style,
                      Platform::Color color,
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
// One Material icon drawn as text.
Platform::Text& Icon(Platform::GameObject& object, char32_t codePoint, float size, Platform::Color color);
// A rounded rectangle (Radius::Pill rounds fully); with an outline width
// only the band inside the edge.
Platform::RoundedImage& Rounded(Platform::GameObject& object, Platform::Color color, float radius,
                                float outlineWidth = 0);

// A pill with the accent fill and a label on it, at (x, y) of the width.
Platform::Button& PrimaryButton(Platform::GameObject& parent, std::string name, std::string label, float x,
                                float y, float width);
// An accent outline pill with accent text, over `background`.
Platform::Button& SecondaryButton(Platform::GameObject& parent, std::string name, std::string label, float x,
                                  float y, float width,
                                  Platform::Color background = Platform::Theme::Colors::Background);
// Accent text alone, centred on the canvas at y.
Platform::Button& TextButton(Platform::GameObject& parent, std::string name, std::string label, float y,
                             Platform::Color color = Platform::Theme::Colors::Accent);
// A group that fades a part of a view.
Platform::CanvasGroup& Group(Platform::GameObject& object, float alpha = 1);

} // namespace Companion::ViewKit

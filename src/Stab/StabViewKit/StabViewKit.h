#pragma once

// Building blocks of the demonstration windows in the house style: placed
// and stretched rectangles, rounded fills, texts and icons by the theme,
// the three kinds of button and a title bar. Positions are canvas units
// from the parent's top-left corner. Main thread only.

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"

#include <string>

namespace Companion::StabViewKit {

inline constexpr float CanvasWidth = 1080;
inline constexpr float CanvasHeight = 2400;
inline constexpr float ContentWidth = CanvasWidth - 2 * Platform::Theme::Space::Margin;
// Below the title bar.
inline constexpr float ContentTop = 224;

Platform::RectTransform& Stretch(Platform::GameObject& object);
Platform::GameObject& Stretched(Platform::GameObject& parent, const char* name);
// A child of `width` × `height` at (`x`, `y`) from the parent's top-left.
Platform::GameObject& Placed(Platform::GameObject& parent, const char* name, float x, float y, float width,
                             float height);
// A rounded fill (radius 0: square; Radius::Pill: fully rounded).
Platform::RoundedImage& Fill(Platform::GameObject& object, Platform::Color color, float radius = 0);
Platform::Text& Label(Platform::GameObject& object, std::string text, const Platform::Theme::TextStyle& style,
                      Platform::Color color,
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleLeft);
Platform::Text& Icon(Platform::GameObject& object, char32_t codePoint, float size, Platform::Color color);

Platform::Button& PrimaryButton(Platform::GameObject& parent, const char* name, std::string text, float x,
                                float y, float width);
Platform::Button& SecondaryButton(Platform::GameObject& parent, const char* name, std::string text, float x,
                                  float y, float width);
// A round icon button of `size`.
Platform::Button& IconButton(Platform::GameObject& parent, const char* name, char32_t codePoint, float x,
                             float y, float size = 96, Platform::Color color = Platform::Theme::Colors::Text);
// The window title at the top-left, below the safe area.
Platform::Text& Title(Platform::GameObject& root, std::string text);
// A full-screen window root: stretched, background fill and a canvas group
// for the fades.
Platform::CanvasGroup& WindowRoot(Platform::GameObject& root, const char* name);

} // namespace Companion::StabViewKit

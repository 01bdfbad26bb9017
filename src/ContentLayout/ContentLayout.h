#pragma once

// Building blocks of the content windows' view builders, in the house style
// of Theme.h: rectangles placed from the top-left in canvas units (y down,
// as the screen sketches give them), cards, buttons, labels and spinners.
// Main thread only, while a view is built.

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectOffset.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"

#include <string>

namespace Companion {
class LoadingAnimation;
}

namespace Companion::ContentLayout {

// The reference canvas, in canvas units.
inline constexpr float CanvasWidth = 1080;
inline constexpr float CanvasHeight = 2400;

// A child filling its parent.
Platform::RectTransform& Stretch(Platform::GameObject& object);
Platform::GameObject& StretchedChild(Platform::GameObject& parent, const char* name);
// A child at (x, y) from its parent's top-left corner, `width` x `height`.
Platform::GameObject& Place(Platform::GameObject& parent, const char* name, float x, float y, float width,
                            float height);
// A child spanning its parent's width less `margin` on each side, at `y`
// from the top.
Platform::GameObject& Row(Platform::GameObject& parent, const char* name, float y, float height,
                          float margin = Platform::Theme::Space::Margin);

Platform::RoundedImage& Rounded(Platform::GameObject& object, float radius, Platform::Color color);
Platform::Text& Label(Platform::GameObject& object, std::string text, const Platform::Theme::TextStyle& style,
                      Platform::Color color = Platform::Theme::Colors::Text,
                      Platform::TextAnchor alignment = Platform::TextAnchor::UpperLeft);

// A filled pill with its label, the primary button.
Platform::Button& PrimaryButton(Platform::GameObject& object, std::string label);
// An accent outline pill with accent label, the secondary button.
Platform::Button& SecondaryButton(Platform::GameObject& object, std::string label);
// Accent text only.
Platform::Button& TextButton(Platform::GameObject& object, std::string label);
// A round button of one icon in a bar.
Platform::Button& IconButton(Platform::GameObject& object, char32_t icon);

// A vertical scroll view at `y` from the top of `parent`, `height` high and
// its full width, whose content stacks its children top down with
// `padding` and `spacing` and grows with them.
struct Scroll {
    Platform::ScrollRect* View = nullptr;
    Platform::GameObject* Content = nullptr;
};
Scroll VerticalScroll(Platform::GameObject& parent, const char* name, float y, float height,
                      Platform::RectOffset padding, float spacing);
// A layout element of fixed preferred height (and width when above 0).
void Sized(Platform::GameObject& object, float preferredHeight, float preferredWidth = -1);

// A turning accent ring of `size`, centred in its parent; inactive.
LoadingAnimation& Spinner(Platform::GameObject& parent, const char* name, float size);

} // namespace Companion::ContentLayout

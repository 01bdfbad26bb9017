/*
 * Assembles interface pieces by creating child objects and adding components to them. Stretch and
 * Placed set the rectangle, Fill, Label and Icon add what is seen, and the buttons, title and
 * window root are combinations of these. The functions add without looking for earlier pieces,
 * except Stretch, which reuses a rectangle, so each is meant to run once per object.
 */
#include "Stab/StabViewKit/StabViewKit.h"

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Typography.h"

namespace Companion::StabViewKit {

using namespace Platform::Theme;

Platform::RectTransform& Stretch(Platform::GameObject& object) {
    auto* rect = object.GetComponent<Platform::RectTransform>();
    // The object comes from the caller and may already have a rectangle, so one is added only when
    // it is missing.
    if (rect == nullptr) {
        rect = &object.AddComponent<Platform::RectTransform>();
    }
    // Anchors on opposite corners of the parent with a zero size delta give the object exactly its
    // parent's size, and it follows when the parent is resized.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return *rect;
}

Platform::GameObject& Stretched(Platform::GameObject& parent, const char* name) {
    Platform::GameObject& child = parent.CreateChild(name);
    Stretch(child);
    return child;
}

Platform::GameObject& Placed(Platform::GameObject& parent, const char* name, float x, float y, float width,
                             float height) {
    Platform::GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<Platform::RectTransform>();
    // Anchors and pivot all sit on the top-left corner. The y axis points up there, while callers
    // count y downwards, so it is negated below: a y of 224 is stored as -224.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, -y});
    return child;
}

Platform::RoundedImage& Fill(Platform::GameObject& object, Platform::Color color, float radius) {
    auto& image = object.AddComponent<Platform::RoundedImage>();
    image.SetColor(color);
    image.SetRadius(radius);
    return image;
}

Platform::Text& Label(Platform::GameObject& object, std::string text, const TextStyle& style,
                      Platform::Color color, Platform::TextAnchor alignment) {
    Platform::Text& label = AddText(object, std::move(text), style, color);
    label.SetAlignment(alignment);
    return label;
}

Platform::Text& Icon(Platform::GameObject& object, char32_t codePoint, float size, Platform::Color color) {
    return AddIcon(object, codePoint, size, color);
}

Platform::Button& PrimaryButton(Platform::GameObject& parent, const char* name, std::string text, float x,
                                float y, float width) {
    // The caller chooses the width only. Both labelled buttons take their height from the theme,
    // so a pair placed at the same y lines up.
    Platform::GameObject& object = Placed(parent, name, x, y, width, Size::PrimaryButtonHeight);
    Fill(object, Colors::Accent, Radius::Pill);
    auto& button = object.AddComponent<Platform::Button>();
    // The label covers the whole button, so the centred text stays in the middle at any width.
    Label(Stretched(object, "Label"), std::move(text), Type::Button, Colors::TextOnAccent,
          Platform::TextAnchor::MiddleCenter);
    return button;
}

Platform::Button& SecondaryButton(Platform::GameObject& parent, const char* name, std::string text, float x,
                                  float y, float width) {
    Platform::GameObject& object = Placed(parent, name, x, y, width, Size::PrimaryButtonHeight);
    Platform::RoundedImage& outline = Fill(object, Colors::Accent, Radius::Pill);
    // The outline width sets this button apart from the primary one; the label takes the accent
    // colour to match the outline.
    outline.SetOutlineWidth(Size::OutlineWidth);
    auto& button = object.AddComponent<Platform::Button>();
    Label(Stretched(object, "Label"), std::move(text), Type::Button, Colors::Accent,
          Platform::TextAnchor::MiddleCenter);
    return button;
}

Platform::Button& IconButton(Platform::GameObject& parent, const char* name, char32_t codePoint, float x,
                             float y, float size, Platform::Color color) {
    Platform::GameObject& object = Placed(parent, name, x, y, size, size);
    // Zero alpha keeps the round fill invisible, leaving only the icon to be seen.
    Fill(object, WithAlpha(Colors::Surface, 0), Radius::Pill);
    auto& button = object.AddComponent<Platform::Button>();
    // The icon keeps the theme's size whatever `size` is: a larger value enlarges the button
    // around it, not the icon.
    Icon(Stretched(object, "Icon"), codePoint, Size::BarIcon, color);
    return button;
}

Platform::Text& Title(Platform::GameObject& root, std::string text) {
    return Label(Placed(root, "Title", Space::Margin, Space::SafeTop + 16, ContentWidth, 80), std::move(text),
                 Type::Title, Colors::Text);
}

Platform::CanvasGroup& WindowRoot(Platform::GameObject& root, const char* name) {
    root.SetName(name);
    Stretch(root);
    Fill(root, Colors::Background);
    // Window builders keep this group until their view component exists, then pass it to
    // SetAnimationCanvasGroup.
    return root.AddComponent<Platform::CanvasGroup>();
}

} // namespace Companion::StabViewKit

/*
 * Creates and styles view objects in small steps: rectangle helpers set anchors and size, paint
 * helpers add a single component, and button helpers combine the two. Callers give positions from
 * the parent's top-left with y growing downwards, and the placing helpers negate y because
 * rectangles count upwards. No state is kept between calls.
 */
#include "OnboardingViews/ViewKit.h"

#include "Platform/UI/Typography.h"

namespace Companion::ViewKit {

namespace {

using namespace Platform::Theme;

constexpr float CanvasWidth = 1080;

} // namespace

// With the anchors on opposite corners, the size delta is added to the parent's size. At zero, a
// child of a 400 x 88 parent is itself 400 x 88 and follows the parent when it is resized.
Platform::RectTransform& StretchRoot(Platform::GameObject& object) {
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    // The replaced transform's position was kept as an offset from the old anchors.
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

Platform::GameObject& Stretched(Platform::GameObject& parent, std::string name) {
    Platform::GameObject& child = parent.CreateChild(std::move(name));
    StretchRoot(child);
    return child;
}

// Anchors and pivot all sit at a top-left corner, so the anchored position is the offset between
// the two corners. A call with x 48 and y 100 stores (48, -100).
Platform::GameObject& Placed(Platform::GameObject& parent, std::string name, float x, float y, float width,
                             float height) {
    Platform::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, -y});
    return child;
}

// Differs from Placed only in the pivot, which is the child's middle. A 100 x 40 child at (540,
// 200) covers x 490 to 590 and y 180 to 220.
Platform::GameObject& Centred(Platform::GameObject& parent, std::string name, float x, float y, float width,
                              float height) {
    Platform::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, -y});
    return child;
}

Platform::Image& Fill(Platform::GameObject& object, Platform::Color color) {
    auto& image = object.AddComponent<Platform::Image>();
    image.SetColor(color);
    return image;
}

Platform::Text& Label(Platform::GameObject& object, std::string text, const TextStyle& style,
                      Platform::Color color, Platform::TextAnchor alignment) {
    Platform::Text& label = AddText(object, std::move(text), style, color);
    label.SetAlignment(alignment);
    // Long text breaks at the width of the object's rectangle, so that width must suit the text.
    label.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    // Leaves taps to whatever lies beneath, so a label covering a button does not take them.
    label.SetRaycastTarget(false);
    return label;
}

Platform::Text& Icon(Platform::GameObject& object, char32_t codePoint, float size, Platform::Color color) {
    return AddIcon(object, codePoint, size, color);
}

Platform::RoundedImage& Rounded(Platform::GameObject& object, Platform::Color color, float radius,
                                float outlineWidth) {
    auto& image = object.AddComponent<Platform::RoundedImage>();
    image.SetColor(color);
    image.SetRadius(radius);
    image.SetOutlineWidth(outlineWidth);
    return image;
}

Platform::Button& PrimaryButton(Platform::GameObject& parent, std::string name, std::string label, float x,
                                float y, float width) {
    Platform::GameObject& object = Placed(parent, std::move(name), x, y, width, Size::PrimaryButtonHeight);
    // The fill on the button's own object is what receives the tap, since the label above it
    // ignores taps.
    Rounded(object, Colors::Accent, Radius::Pill);
    auto& button = object.AddComponent<Platform::Button>();
    Label(Stretched(object, "Label"), std::move(label), Type::Button, Colors::TextOnAccent);
    return button;
}

Platform::Button& TextButton(Platform::GameObject& parent, std::string name, std::string label, float y,
                             Platform::Color color) {
    // The row is taller than its text to give a larger tap area. It starts 32 above y and is 88
    // high, so y = 1000 gives 968 to 1056, with the label centred at 1012. The width leaves one
    // margin on each side of the canvas.
    Platform::GameObject& object =
        Placed(parent, std::move(name), Space::Margin, y - 32, CanvasWidth - 2 * Space::Margin, 88);
    // Invisible, so the whole row takes the tap.
    Fill(object, Platform::Color{0, 0, 0, 0});
    auto& button = object.AddComponent<Platform::Button>();
    Label(Stretched(object, "Label"), std::move(label), Type::Button, color);
    return button;
}

Platform::Button& SecondaryButton(Platform::GameObject& parent, std::string name, std::string label, float x,
                                  float y, float width, Platform::Color background) {
    Platform::GameObject& object = Placed(parent, std::move(name), x, y, width, Size::PrimaryButtonHeight);
    // The fill under the outline takes the taps inside it.
    Rounded(object, background, Radius::Pill);
    // The outline is an object of its own because an outlined shape draws only its band, while the
    // background needs a full fill. It is created before the label, which therefore lies on top.
    Rounded(Stretched(object, "Outline"), Colors::Accent, Radius::Pill, Size::OutlineWidth)
        .SetRaycastTarget(false);
    auto& button = object.AddComponent<Platform::Button>();
    Label(Stretched(object, "Label"), std::move(label), Type::Button, Colors::Accent);
    return button;
}

// The alpha applies to the object and its children together, so a part can start invisible with 0
// and be faded in through the returned group.
Platform::CanvasGroup& Group(Platform::GameObject& object, float alpha) {
    auto& group = object.AddComponent<Platform::CanvasGroup>();
    group.SetAlpha(alpha);
    return group;
}

} // namespace Companion::ViewKit

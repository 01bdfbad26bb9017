/*
 * Builds the scene objects of the content windows: each helper creates or takes a GameObject, adds
 * the components it needs and returns a reference for further setup. Rectangle helpers turn
 * top-left, y-down coordinates into anchors, and the buttons, scroll view and spinner are composed
 * from them. The button helpers add components to an object that already exists, so its rectangle
 * is the caller's business, whereas Place, Row, VerticalScroll and Spinner create a child with its
 * own.
 */
#include "ContentLayout/ContentLayout.h"

#include "Chat/Views/LoadingAnimation.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Typography.h"
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Companion::ContentLayout {

namespace Theme = Platform::Theme;
using Platform::GameObject;
using Platform::RectTransform;

// With the anchors on opposite corners the size delta is relative to the parent's size, so zero
// means exactly as large, also after the parent is resized.
RectTransform& Stretch(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

GameObject& StretchedChild(GameObject& parent, const char* name) {
    GameObject& child = parent.CreateChild(name);
    Stretch(child);
    return child;
}

// Both anchors sit on the parent's top-left corner, so the size delta is the plain size and the
// position is an offset from that corner.
GameObject& Place(GameObject& parent, const char* name, float x, float y, float width, float height) {
    GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    // Centred pivots: children are placed from their parent's centre.
    rect.SetPivot({0.5F, 0.5F});
    // The pivot is the centre, so half the size is added, and y is negated because the scene's y
    // axis points up. For x 40, y 100, width 200 and height 50 the centre lands at (140, -125).
    rect.SetAnchoredPosition({x + width / 2, -y - height / 2});
    rect.SetSizeDelta({width, height});
    return child;
}

GameObject& Row(GameObject& parent, const char* name, float y, float height, float margin) {
    GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetAnchoredPosition({0, -y - height / 2});
    // The anchors span the parent's width, so x is a difference from it: in a parent 1080 wide a
    // margin of 40 gives -80, a row 1000 wide.
    rect.SetSizeDelta({-2 * margin, height});
    return child;
}

Platform::RoundedImage& Rounded(GameObject& object, float radius, Platform::Color color) {
    auto& image = object.AddComponent<Platform::RoundedImage>();
    image.SetRadius(radius);
    image.SetColor(color);
    return image;
}

Platform::Text& Label(GameObject& object, std::string text, const Theme::TextStyle& style,
                      Platform::Color color, Platform::TextAnchor alignment) {
    Platform::Text& label = Theme::AddText(object, std::move(text), style, color);
    label.SetAlignment(alignment);
    // Text takes no raycasts, so a label inside a button leaves the press to the button's own
    // image.
    label.SetRaycastTarget(false);
    return label;
}

namespace {

// Shared body of the three text buttons, which differ only in fill, outline width and text colour.
// An outline width of 0 gives a filled pill.
Platform::Button& LabelledButton(GameObject& object, std::string label, Platform::Color fill, float outline,
                                 Platform::Color textColor) {
    Rounded(object, Theme::Radius::Pill, fill).SetOutlineWidth(outline);
    auto& button = object.AddComponent<Platform::Button>();
    Label(StretchedChild(object, "Label"), std::move(label), Theme::Type::Button, textColor,
          Platform::TextAnchor::MiddleCenter);
    return button;
}

} // namespace

Platform::Button& PrimaryButton(GameObject& object, std::string label) {
    return LabelledButton(object, std::move(label), Theme::Colors::Accent, 0, Theme::Colors::TextOnAccent);
}

Platform::Button& SecondaryButton(GameObject& object, std::string label) {
    // The accent goes in as the fill colour too: with an outline width above 0 it colours the
    // ring, not the inside.
    return LabelledButton(object, std::move(label), Theme::Colors::Accent, Theme::Size::OutlineWidth,
                          Theme::Colors::Accent);
}

Platform::Button& TextButton(GameObject& object, std::string label) {
    // An alpha of 0 hides the pill but keeps an image on the object, so the press area is the
    // whole rectangle and not just the letters.
    return LabelledButton(object, std::move(label), Theme::WithAlpha(Theme::Colors::Background, 0), 0,
                          Theme::Colors::Accent);
}

Platform::Button& IconButton(GameObject& object, char32_t icon) {
    Rounded(object, Theme::Radius::Pill, Theme::Colors::Surface);
    auto& button = object.AddComponent<Platform::Button>();
    Theme::AddIcon(StretchedChild(object, "Icon"), icon, Theme::Size::BarIcon);
    return button;
}

// Nests three objects: the row holds the ScrollRect, the viewport clips, and the content moves
// inside it. The returned pointers refer to objects in the parent's tree and own nothing.
Scroll VerticalScroll(GameObject& parent, const char* name, float y, float height,
                      Platform::RectOffset padding, float spacing) {
    GameObject& object = Row(parent, name, y, height, 0);
    GameObject& viewport = StretchedChild(object, "Viewport");
    viewport.AddComponent<Platform::RectMask2D>();
    // Drags anywhere in the viewport reach the scroll view.
    viewport.AddComponent<Platform::Image>().SetColor(Theme::WithAlpha(Theme::Colors::Background, 0));
    GameObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    // A pivot on the top edge keeps the top in place while the content's height changes, so added
    // children extend it downwards.
    contentRect.SetPivot({0.5F, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& stack = content.AddComponent<Platform::VerticalLayoutGroup>();
    stack.SetPadding(padding);
    stack.SetSpacing(spacing);
    stack.SetChildAlignment(Platform::TextAnchor::UpperCenter);
    stack.SetChildControlWidth(true);
    // The stack sets each child's height from its layout values and, with force expand off, shares
    // out no spare height. Children therefore need a preferred height, such as Sized gives.
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandWidth(true);
    stack.SetChildForceExpandHeight(false);
    // Sets the content's height to the stack's preferred height, replacing the zero above; this is
    // what gives the view a distance to scroll.
    content.AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);
    auto& view = object.AddComponent<Platform::ScrollRect>();
    view.SetViewport(viewport.GetComponent<RectTransform>());
    view.SetContent(&contentRect);
    view.SetHorizontal(false);
    view.SetVertical(true);
    return {&view, &content};
}

void Sized(GameObject& object, float preferredHeight, float preferredWidth) {
    auto& element = object.AddComponent<Platform::LayoutElement>();
    element.SetPreferredHeight(preferredHeight);
    // A minimum equal to the preferred height stops a layout group from squeezing the element when
    // space is short.
    element.SetMinHeight(preferredHeight);
    if (preferredWidth > 0) {
        element.SetPreferredWidth(preferredWidth);
    }
}

LoadingAnimation& Spinner(GameObject& parent, const char* name, float size) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.5F, 0.5F});
    rect.SetAnchorMax({0.5F, 0.5F});
    rect.SetSizeDelta({size, size});
    Platform::RoundedImage& ring = Rounded(object, Theme::Radius::Pill, Theme::Colors::Accent);
    // Stroke and gap scale with the size: a spinner of 40 has a ring 4 thick and a gap 10 square.
    ring.SetOutlineWidth(size / 10);
    ring.SetRaycastTarget(false);
    // A gap in the ring shows the turn.
    GameObject& gap = object.CreateChild("Gap");
    auto& gapRect = gap.AddComponent<RectTransform>();
    gapRect.SetAnchorMin({0.5F, 1});
    gapRect.SetAnchorMax({0.5F, 1});
    gapRect.SetPivot({0.5F, 1});
    gapRect.SetSizeDelta({size / 4, size / 4});
    auto& cover = gap.AddComponent<Platform::Image>();
    // The gap is painted over the ring in the background colour, so it looks like a break only on
    // a surface of that colour.
    cover.SetColor(Theme::Colors::Background);
    cover.SetRaycastTarget(false);
    auto& animation = object.AddComponent<LoadingAnimation>();
    // Starts hidden; the caller activates the object when there is something to wait for.
    object.SetActive(false);
    return animation;
}

} // namespace Companion::ContentLayout

/*
 * Builds the camera window's object tree in code, on a layout 1080 wide and 2400 high. Children
 * are made from back to front: picture, tint, scrim, frame, then icons. While building, it
 * collects pointers to the parts the view animates, and hands them over once the tree is complete.
 */
#include "GlassesWindow/GlassesViewBuilder.h"

#include "GlassesWindow/GlassesView.h"
#include "OnboardingViews/ViewKit.h"

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ViewKit;

// The window is centred: 180 + 720 + 180 makes the 1080 across, and 840 + 720 + 840 the 2400 down.
// A change to one of these three values needs the others to follow.
constexpr float Window = 720;
constexpr float WindowLeft = 180;
constexpr float WindowTop = 840;
constexpr float Bracket = 96;
constexpr float BracketWidth = 8;

// The scrim around the square window: four bands.
void Scrim(Platform::GameObject& root) {
    Fill(Placed(root, "ScrimTop", 0, 0, 1080, WindowTop), Colors::Scrim);
    // Starts at 840 + 720 = 1560 and is 840 high, down to the bottom edge. The side bands are only
    // as tall as the window, so the four meet without overlapping.
    Fill(Placed(root, "ScrimBottom", 0, WindowTop + Window, 1080, 2400 - WindowTop - Window), Colors::Scrim);
    Fill(Placed(root, "ScrimLeft", 0, WindowTop, WindowLeft, Window), Colors::Scrim);
    Fill(Placed(root, "ScrimRight", WindowLeft + Window, WindowTop, 1080 - WindowLeft - Window, Window),
         Colors::Scrim);
}

// Accent corner brackets; the frame's own image is clear so its size can grow.
Platform::Image& Frame(Platform::GameObject& parent) {
    Platform::GameObject& frame = Centred(parent, "FrameImage", 540, WindowTop + Window / 2, Window, Window);
    Platform::Image& image = Fill(frame, Platform::Color{1, 1, 1, 0.001F});
    auto& frameGroup = frame.AddComponent<Platform::CanvasGroup>();
    static_cast<void>(frameGroup);
    struct Corner {
        glm::vec2 Anchor;
    };
    for (const Corner corner : {Corner{{0, 1}}, Corner{{1, 1}}, Corner{{0, 0}}, Corner{{1, 0}}}) {
        for (const bool horizontal : {true, false}) {
            Platform::GameObject& bar = frame.CreateChild(horizontal ? "BracketH" : "BracketV");
            auto& rect = bar.AddComponent<Platform::RectTransform>();
            rect.SetAnchorMin(corner.Anchor);
            rect.SetAnchorMax(corner.Anchor);
            // Anchor and pivot share the corner, so a bar lies inside the frame and follows its
            // corner when the frame's size is animated. At {0, 1}, the top left, the horizontal
            // bar reaches 96 to the right and 8 down.
            rect.SetPivot(corner.Anchor);
            rect.SetAnchoredPosition({0, 0});
            rect.SetSizeDelta(horizontal ? glm::vec2(Bracket, BracketWidth)
                                         : glm::vec2(BracketWidth, Bracket));
            Fill(bar, Colors::Accent);
        }
    }
    return image;
}

} // namespace

void GlassesViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<GlassesView>([](Platform::GameObject& root) { Build(root); });
}

void GlassesViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("GlassesView");
    ViewKit::StretchRoot(root);
    Fill(root, Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    GlassesView::Parts parts;
    Platform::GameObject& glasses = Stretched(root, "GlassesParent");
    parts.GlassesParent = &Group(glasses, 0);
    // Full-bleed: the view shows the middle of the camera's picture, cut to
    // the screen's proportions, so the quad never reaches past the screen.
    Platform::GameObject& picture = Centred(glasses, "MaskedImage", 540, 1200, 1080, 2400);
    parts.ImageRatioFitter = &picture.AddComponent<Platform::AspectRatioFitter>();
    // With mode None the fitter does not resize the picture when the view sets a ratio; the quad
    // stays 1080 by 2400 and the view's UV crop does the fitting.
    parts.ImageRatioFitter->SetAspectMode(Platform::AspectRatioFitter::AspectMode::None);
    parts.MaskedImage = &picture.AddComponent<Platform::RawImage>();
    // Starts fully clear, the same colour the view's reset gives it, so no tint shows before a
    // result.
    parts.MaskColoredImage = &Fill(Stretched(glasses, "MaskColoredImage"), Platform::Color{0, 0, 0, 0});
    Scrim(glasses);
    parts.FrameImage = &Frame(glasses);
    // 840 + 360 = 1200, the middle of the screen. The three icons share this spot, and the view
    // shows or hides them by alpha.
    const float iconY = WindowTop + Window / 2;
    parts.PendingIcon =
        &Icon(Centred(glasses, "PendingIcon", 540, iconY, 160, 160), 0xE863, 160, Colors::Accent);
    parts.SuccessIcon =
        &Icon(Centred(glasses, "SuccessIcon", 540, iconY, 160, 160), Icons::Check, 160, Colors::Good);
    parts.FailedIcon =
        &Icon(Centred(glasses, "FailedIcon", 540, iconY, 160, 160), Icons::Close, 160, Colors::Error);

    // Added last, when the parts it is given exist. The root's own group goes in separately from
    // the parts, since it covers the whole window and not just the camera part.
    auto& view = root.AddComponent<GlassesView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
}

} // namespace Companion

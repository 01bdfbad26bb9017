/*
 * Builds the scan overlay's object tree in code and passes the collected parts to ScanView.
 * Register gives the catalogue a lambda that runs Build on the root it receives. Build puts the
 * four status texts in one shared slot, adds the close button and attaches the view last.
 */
#include "ScanWindow/ScanViewBuilder.h"

#include "OnboardingViews/ViewKit.h"
#include "ScanWindow/ScanView.h"

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ViewKit;

constexpr float TextTop = 1624;

Platform::CanvasGroup& TextSlot(Platform::GameObject& root, const char* name, std::string text,
                                const TextStyle& style, Platform::Color color, float alpha) {
    // The width is 1080 less a margin on both sides: were Space::Margin 40, the slot would be 1000
    // wide.
    Platform::GameObject& slot = Placed(root, name, Space::Margin, TextTop, 1080 - 2 * Space::Margin, 200);
    Label(slot, std::move(text), style, color, Platform::TextAnchor::UpperCenter);
    return Group(slot, alpha);
}

} // namespace

void ScanViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<ScanView>([](Platform::GameObject& root) { Build(root); });
}

void ScanViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("ScanView");
    ViewKit::StretchRoot(root);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    // The four text slots cover the same rectangle, so the prompt alone starts at alpha 1; a
    // second visible one would draw over it.
    ScanView::Parts parts;
    parts.MainText = &TextSlot(root, "MainText", "Point the camera at the QR code in your headset",
                               Type::Body, Colors::Text, 1);
    parts.SuccessText = &TextSlot(root, "SuccessText", "Signed in", Type::Heading, Colors::Good, 0);
    parts.FailedText = &TextSlot(root, "FailedText", "Couldn't sign in", Type::Heading, Colors::Error, 0);
    parts.NoCameraText = &TextSlot(root, "NoCameraText", "No camera found. Connect a camera and try again.",
                                   Type::Body, Colors::Warning, 0);
    parts.TextMotionParameters = MotionParameters{Motion::Enter, Platform::Ease::OutQuad};

    Platform::GameObject& close = Centred(root, "CloseButton", 540, 2064 + 60, 120, 120);
    Rounded(close, Colors::Surface, Radius::Pill);
    Group(close);
    parts.CloseButton = &close.AddComponent<Platform::Button>();
    Icon(Stretched(close, "Icon"), Icons::Close, Size::BarIcon, Colors::Text);

    // Setup takes the children by pointer, so they must all exist and be stored in parts before
    // this point.
    auto& view = root.AddComponent<ScanView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
}

} // namespace Companion

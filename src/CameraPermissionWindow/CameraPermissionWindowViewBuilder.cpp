/*
 * Builds the window's object tree under the root it is given: the background and glow first, then
 * the text slots, result icons and buttons, and the view component last. Pointers to these pieces
 * are gathered in one Parts value, which Setup passes to the view. The three text slots share one
 * rectangle, the two result icons another and the two primary buttons a third, so a look depends
 * on which of them is active and on its group's alpha. The tree starts in the first look, with the
 * pieces of the other looks inactive at alpha 0.
 */
#include "CameraPermissionWindow/CameraPermissionWindowViewBuilder.h"

#include "CameraPermissionWindow/CameraPermissionWindowView.h"
#include "OnboardingViews/ViewKit.h"

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ViewKit;

// The 1080-unit reference width less a margin on both sides, so a piece placed at x = Margin ends
// one margin short of the right edge.
constexpr float Width = 1080 - 2 * Space::Margin;

// Alpha and active state are set together from the one flag, so a slot never starts active but
// transparent. The body begins 24 units below the 72-unit title, and 96 + 184 fills the slot's
// height of 280.
Platform::CanvasGroup& TextSlot(Platform::GameObject& root, const char* name, std::string title,
                                std::string body, Platform::Color titleColor, bool active) {
    Platform::GameObject& slot = Placed(root, name, Space::Margin, 960, Width, 280);
    Label(Placed(slot, "Title", 0, 0, Width, 72), std::move(title), Type::Title, titleColor);
    Label(Placed(slot, "Body", 0, 96, Width, 184), std::move(body), Type::Body, Colors::TextSecondary,
          Platform::TextAnchor::UpperCenter);
    Platform::CanvasGroup& group = Group(slot, active ? 1.0F : 0.0F);
    slot.SetActive(active);
    return group;
}

// The icon starts hidden on the glow's own centre, so it appears in the middle of the light.
Platform::CanvasGroup& ResultIcon(Platform::GameObject& root, const char* name, char32_t icon,
                                  Platform::Color color) {
    Platform::GameObject& slot = Centred(root, name, 540, 720, 240, 240);
    Icon(slot, icon, 200, color);
    Platform::CanvasGroup& group = Group(slot, 0);
    slot.SetActive(false);
    return group;
}

} // namespace

void CameraPermissionWindowViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<CameraPermissionWindowView>([](Platform::GameObject& root) { Build(root); });
}

void CameraPermissionWindowViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("CameraPermissionWindowView");
    ViewKit::StretchRoot(root);
    Fill(root, Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    CameraPermissionWindowView::Parts parts;
    // A glow centred at y 720: the first key's colour turns to the outcome's.
    Platform::GameObject& glow = Centred(root, "RadialGradient", 540, 720, 1400, 1400);
    // White leaves the gradient's colours unchanged where the two are multiplied.
    Fill(glow, Platform::Color{1, 1, 1, 1});
    parts.RadialGradient = &glow.AddComponent<Platform::RadialGradient>();
    Platform::Gradient gradient;
    const Platform::Color start = Colors::Accent;
    // Alpha falls from 0.24 at the centre to 0 at the rim, where the colour is also the
    // background's, so the glow has no visible edge.
    gradient.SetKeys({{{start.r, start.g, start.b}, 0},
                      {{Colors::Background.r, Colors::Background.g, Colors::Background.b}, 1}},
                     {{0.24F, 0}, {0, 1}});
    parts.RadialGradient->SetGradient(gradient);

    parts.InitialTextCanvasGroup =
        &TextSlot(root, "InitialTextCanvasGroup", "Allow the camera",
                  "The camera reads the QR code shown in your headset to sign you in.", Colors::Text, true);
    // The icon is a child of the first text slot, so it shares that slot's group and active state.
    // Its y is relative to the slot: 960 - 240 = 720, the height of the result icons. The x of 492
    // is half of Width only while the margin is 48, so the two must change together.
    Icon(Centred(parts.InitialTextCanvasGroup->GetGameObject(), "QrIcon", 492, -240, 240, 240),
         Icons::QrCodeScanner, 160, Colors::Accent);
    parts.SuccessTextCanvasGroup = &TextSlot(root, "SuccessTextCanvasGroup", "Camera allowed",
                                             "Getting the scanner ready.", Colors::Good, false);
    parts.FailedTextCanvasGroup =
        &TextSlot(root, "FailedTextCanvasGroup", "Camera is off",
                  "Allow the camera in the system settings to scan the QR code.", Colors::Error, false);
    parts.SuccessScreenIcon = &ResultIcon(root, "SuccessScreenIcon", Icons::CheckCircle, Colors::Good);
    parts.FailedScreenIcon = &ResultIcon(root, "FailedScreenIcon", Icons::Error, Colors::Error);

    parts.AllowButton = &PrimaryButton(root, "AllowButton", "Allow camera", Space::Margin, 2040, Width);
    parts.AllowButtonCanvasGroup = &Group(parts.AllowButton->GetGameObject());
    parts.OpenSettingsButton =
        &PrimaryButton(root, "OpenSettingsButton", "Open settings", Space::Margin, 2040, Width);
    parts.OpenSettingsButtonCanvasGroup = &Group(parts.OpenSettingsButton->GetGameObject(), 0);
    parts.OpenSettingsButton->GetGameObject().SetActive(false);
    parts.GotoHomeButton = &TextButton(root, "GotoHomeButton", "Back to start", 2184);
    parts.GotoHomeButtonCanvasGroup = &Group(parts.GotoHomeButton->GetGameObject());

    // Setup comes last because the pointers in parts must already refer to finished components.
    auto& view = root.AddComponent<CameraPermissionWindowView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
}

} // namespace Companion

/*
 * Lays out the loading screen once as a view asset. Register hands the catalogue a callback, and
 * the tree is built when that callback runs with a root object. Build then fills the root from top
 * to bottom with the emblem, the loading look and the failed look, collecting pointers in Parts on
 * the way. The view component is added last and receives those pointers in one Setup call. The
 * positions are absolute numbers on a layout 1080 wide.
 */
#include "LoadingScreen/LoadingScreenViewBuilder.h"

#include "LoadingScreen/LoadingScreenView.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "UI/ScreenLayout/ScreenLayout.h"

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ScreenLayout;

// The emblem's middle lies 270 below this, at y 1130, and its end 540 below, at y 1400; moving it
// moves all three parts, but not the texts at 1480.
constexpr float EmblemTop = 860;
constexpr float PikeWidth = 48;
constexpr float PikeHeight = 150;
constexpr float DiamondSize = 160;
constexpr float TextWidth = 1080 - 2 * Space::Margin;

// Makes one spike as a rounded accent shape and returns its transform, because the view works on
// transforms and not on the objects.
Platform::RectTransform& Part(Platform::GameObject& parent, const char* name, float y, float width,
                              float height, float radius) {
    Platform::GameObject& part = PlaceCentred(parent, name, y, width, height);
    Rounded(part, radius, Colors::Accent);
    return *part.GetComponent<Platform::RectTransform>();
}

} // namespace

void LoadingScreenViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<LoadingScreenView>([](Platform::GameObject& root) { Build(root); });
}

void LoadingScreenViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("LoadingScreenView");
    Stretch(root);
    root.AddComponent<Platform::Image>().SetColor(Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();
    LoadingScreenView::Parts parts;

    // The emblem spans y 860-1400: spike, gap, diamond (a square turned
    // 45 degrees, its corners reaching 113 past its middle), gap, spike.
    const float diamondTop = EmblemTop + 270 - DiamondSize / 2;
    parts.TopPike = &Part(root, "TopPike", EmblemTop, PikeWidth, PikeHeight, Radius::Pill);
    // The holder itself stays unrotated and only its child is tilted. The view can therefore set
    // the holder's angles without overwriting the 45 degrees. The holder's top is 860 + 270 - 80 =
    // 1050, so the tilted corners reach from 1017 to 1243, 7 away from each spike.
    Platform::GameObject& middle = PlaceCentred(root, "MiddlePart", diamondTop, DiamondSize, DiamondSize);
    parts.MiddlePart = middle.GetComponent<Platform::RectTransform>();
    Platform::GameObject& diamond = Child(middle, "Diamond");
    Rounded(diamond, 16, Colors::Accent);
    diamond.GetTransform().SetLocalEulerAngles({0, 0, 45});
    // Placed from the emblem's end: 860 + 540 - 150 = 1250, so the spike ends at 1400.
    parts.BottomPike =
        &Part(root, "BottomPike", EmblemTop + 540 - PikeHeight, PikeWidth, PikeHeight, Radius::Pill);
    parts.PikeMotionParameters = {0.6F, Platform::Ease::InOutQuad};

    Platform::GameObject& loading = Child(root, "LoadingGroup");
    Label(PlaceCentred(loading, "Title", 1480, TextWidth, Type::Display.LineHeight), "Getting ready",
          Type::Display, Colors::Text, Platform::TextAnchor::UpperCenter);
    parts.LoadingGroup = &loading;

    // Both titles start at 1480, so the heading keeps its place when one look replaces the other.
    Platform::GameObject& failed = Child(root, "FailedGroup");
    Label(PlaceCentred(failed, "Title", 1480, TextWidth, Type::Title.LineHeight), "Couldn't load",
          Type::Title, Colors::Text, Platform::TextAnchor::UpperCenter);
    Label(PlaceCentred(failed, "Body", 1480 + Type::Title.LineHeight + Space::Step3, TextWidth,
                       2 * Type::Body.LineHeight),
          "Check your connection and try again.", Type::Body, Colors::TextSecondary,
          Platform::TextAnchor::UpperCenter);
    parts.RetryButton = &PrimaryButton(failed, "RetryButton", 2040, "Retry");
    // The loading group stays active, so a newly built screen starts with the loading look.
    failed.SetActive(false);
    parts.FailedGroup = &failed;

    auto& view = root.AddComponent<LoadingScreenView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
}

} // namespace Companion

/*
 * Assembles the welcome screen in code: background, spike, card with video and texts, then the
 * button. Along the way it collects in Parts the pieces the view must reach later, and hands them
 * over once everything exists.
 */
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialViewBuilder.h"

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RawImage.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialView.h"
#include "UI/ScreenLayout/ScreenLayout.h"

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ScreenLayout;

constexpr float CardWidth = 1080 - 2 * Space::Margin;
// Keeps the video at 16:9, so a card 960 wide would give a height of 540.
constexpr float VideoHeight = CardWidth * 9 / 16;

} // namespace

void WelcomeTutorialViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<WelcomeTutorialView>([](Platform::GameObject& root) { Build(root); });
}

void WelcomeTutorialViewBuilder::Build(Platform::GameObject& root) {
    root.SetName("WelcomeTutorialView");
    Stretch(root);
    root.AddComponent<Platform::Image>().SetColor(Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();
    WelcomeTutorialView::Parts parts;

    Platform::GameObject& pike = PlaceCentred(root, "Pike", Space::SafeTop, 24, 160);
    Rounded(pike, Radius::Pill, Colors::Accent);
    parts.PikeRectTransform = pike.GetComponent<Platform::RectTransform>();
    parts.PikeMoveDelta = PikeMoveDelta;
    // The rise lasts twice Motion::Leave and gathers speed as it goes, because InQuad starts
    // slowly.
    parts.PikeMotionParameters = {Motion::Leave * 2, Platform::Ease::InQuad};

    // The video fills the card's top edge to edge; the extra 400 units below it hold the title and
    // body.
    Platform::GameObject& card = PlaceCentred(root, "Card", 320, CardWidth, VideoHeight + 400);
    Rounded(card, Radius::Card, Colors::Surface);
    Platform::GameObject& video = Place(card, "Video", 0, 0, CardWidth, VideoHeight);
    // Starts transparent so that no white rectangle shows before the view's LateUpdate has found a
    // texture.
    video.AddComponent<Platform::RawImage>().SetColor({1, 1, 1, 0});
    parts.TargetGUI = &video.AddComponent<VideoDisplay>();
    Label(Place(card, "Title", Space::Step4, VideoHeight + Space::Step5, CardWidth - 2 * Space::Step4,
                Type::Display.LineHeight),
          "Welcome", Type::Display, Colors::Text, Platform::TextAnchor::UpperLeft);
    // Its top follows from the title's: same offset, plus one title line and a gap. Changing the
    // title's position means changing this sum too.
    Label(Place(card, "Body", Space::Step4,
                VideoHeight + Space::Step5 + Type::Display.LineHeight + Space::Step3,
                CardWidth - 2 * Space::Step4, 4 * Type::Body.LineHeight),
          "Your headset's companion: bonuses, partner casinos, news and a manager in the chat, always at "
          "hand. A short tour comes next.",
          Type::Body, Colors::TextSecondary, Platform::TextAnchor::UpperLeft);

    parts.ContinueButton = &PrimaryButton(root, "ContinueButton", 2160, "Continue");

    auto& view = root.AddComponent<WelcomeTutorialView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    // Comes last because parts must already point at the finished components.
    view.Setup(parts);
}

} // namespace Companion

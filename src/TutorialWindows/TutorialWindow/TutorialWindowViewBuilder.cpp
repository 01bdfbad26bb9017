/*
 * Builds the tutorial window's object tree in code and registers that recipe with the asset
 * catalogue. Build places the counter, the phone with its video screen, the overlapping text
 * groups and the continue button, noting each in a Parts value that the view receives at the end.
 * The Steps table sets the number of both clips and texts, so the two stay in line with each
 * other. The configured number of steps comes from elsewhere and has to match the table, or the
 * presenter logs a warning.
 */
#include "TutorialWindows/TutorialWindow/TutorialWindowViewBuilder.h"

#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RawImage.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowView.h"
#include "UI/ScreenLayout/ScreenLayout.h"
#include "VideoPlayer/VideoDisplay.h"

#include <array>
#include <string>

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ScreenLayout;

struct StepText {
    const char* Title;
    const char* Body;
};

constexpr StepText Introduction{"A quick tour", "Six short steps, then your headset."};
// The position in this table is the step number less one. Adding an entry also calls for a clip
// with the next number and a new array size.
constexpr std::array<StepText, 6> Steps{{
    {"Sign in once", "Scan the QR code in your headset and the app keeps you signed in."},
    {"Your home", "Features, news and your partner casino, one tap away."},
    {"Bonuses", "Promo codes with their countdowns. Copy a code and play."},
    {"Partner casinos", "Every casino of the platform, each in its own colours."},
    {"Help in the chat", "A manager answers your questions in the chat."},
    {"Your headset", "Last, activate your headset to claim the welcome bonus."},
}};

constexpr float PhoneWidth = 600;
constexpr float PhoneHeight = 1100;
constexpr float PhoneTop = 200;
constexpr float PhoneRadius = 64;
constexpr float ScreenInset = 24;
// 600 - 2 * 24 = 552, which makes the height below 552 * 4 / 3 = 736.
constexpr float ScreenWidth = PhoneWidth - 2 * ScreenInset;
// The clips are 3:4.
constexpr float ScreenHeight = ScreenWidth * 4 / 3;
// How much lower than its resting place the phone is built: its top starts at 200 + 320 = 520.
constexpr float PhoneRise = 320;
constexpr float TextTop = 1400;
constexpr float TextWidth = 1080 - 2 * Space::Margin;

// Makes one title with its body text below, in a group that fades as a whole. Every group gets the
// same place on the screen, so the alpha decides which text is seen: 1 for the introduction, 0 for
// the steps.
Platform::CanvasGroup& TextGroup(Platform::GameObject& root, const std::string& name, const StepText& text,
                                 float alpha) {
    Platform::GameObject& group = Place(root, name, Space::Margin, TextTop, TextWidth, 300);
    auto& canvasGroup = group.AddComponent<Platform::CanvasGroup>();
    canvasGroup.SetAlpha(alpha);
    Label(Place(group, "Title", 0, 0, TextWidth, Type::Title.LineHeight), text.Title, Type::Title,
          Colors::Text, Platform::TextAnchor::UpperCenter);
    Label(
        Place(group, "Body", 0, Type::Title.LineHeight + Space::Step3, TextWidth, 3 * Type::Body.LineHeight),
        text.Body, Type::Body, Colors::TextSecondary, Platform::TextAnchor::UpperCenter);
    return canvasGroup;
}

} // namespace

void TutorialWindowViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    // The folder is copied into the lambda, which may run long after Register has returned.
    catalogue.RegisterView<TutorialWindowView>(
        [folder = catalogue.AssetsFolder()](Platform::GameObject& root) { Build(root, folder); });
}

void TutorialWindowViewBuilder::Build(Platform::GameObject& root, const std::filesystem::path& assetsFolder) {
    root.SetName("TutorialWindowView");
    Stretch(root);
    root.AddComponent<Platform::Image>().SetColor(Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();
    TutorialWindowView::Parts parts;

    // Centres the line on y = 120 by starting half a line higher; a line height of 40 would put
    // the top at 100. The text is empty until the presenter writes the counter.
    parts.Counter = &Label(Place(root, "Counter", Space::Margin, 120 - Type::Caption.LineHeight / 2.0F,
                                 TextWidth, Type::Caption.LineHeight),
                           "", Type::Caption, Colors::TextSecondary, Platform::TextAnchor::MiddleRight);

    // The phone starts lower and rises into place as the window shows.
    Platform::GameObject& phone = PlaceCentred(root, "Phone", PhoneTop + PhoneRise, PhoneWidth, PhoneHeight);
    Rounded(phone, PhoneRadius, Colors::Surface);
    Rounded(Child(phone, "Outline"), PhoneRadius, Colors::Hairline).SetOutlineWidth(Size::OutlineWidth);
    parts.PhoneRectTransform = phone.GetComponent<Platform::RectTransform>();
    // Leaves PhoneRise out, unlike the placement above, and that difference is what the opening
    // animates. The y value is 1200 - 200 = 1000.
    parts.TargetPhonePosition = {0, 1200 - PhoneTop};
    parts.PhoneHeightDelta = PhoneHeightDelta;
    parts.PhoneShowMotionParameters = {0.5F, Platform::Ease::OutQuad};
    parts.TransitionMotionParameters = {0.3F, Platform::Ease::InOutQuad};

    Platform::GameObject& screen = PlaceCentred(phone, "Screen", ScreenInset * 2, ScreenWidth, ScreenHeight);
    screen.AddComponent<Platform::RawImage>();
    auto& player = screen.AddComponent<Platform::MediaPlayer>();
    player.SetFolders(assetsFolder, Platform::Storage::PersistentDataPath());
    // A clip repeats for as long as the user stays on its step.
    player.SetLoop(true);
    screen.AddComponent<VideoDisplay>().SetPlayer(&player);
    parts.MediaPlayer = &player;
    // Counts from 1 to match the file names, Step1.mp4 to Step6.mp4. The playlist moves through
    // the clips in this order, so it must be the order of the texts.
    for (std::size_t step = 1; step <= Steps.size(); ++step) {
        parts.Clips.push_back({Platform::MediaLocation::RelativeToAssetsFolder,
                               "videos/tutorial/Step" + std::to_string(step) + ".mp4"});
    }

    parts.InitialTextGroup = &TextGroup(root, "InitialText", Introduction, 1);
    // Counts from 0 to index the table, and adds 1 for the name, so entry 0 becomes "Step1".
    for (std::size_t step = 0; step < Steps.size(); ++step) {
        parts.StepTextCanvasGroups.push_back(
            &TextGroup(root, "Step" + std::to_string(step + 1), Steps[step], 0));
    }

    parts.ContinueButton = &PrimaryButton(root, "ContinueButton", 2160, "Continue");
    parts.ContinueButtonGroup = &parts.ContinueButton->GetGameObject().AddComponent<Platform::CanvasGroup>();

    // Comes last because Setup copies the pointers gathered in parts, which must be complete by
    // then.
    auto& view = root.AddComponent<TutorialWindowView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
}

} // namespace Companion

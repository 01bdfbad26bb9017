/*
 * Renders the tutorial windows with the real assets and checks single pixels and counts of
 * text-coloured pixels against the theme. Each test hands ShootScreen a setup function that builds
 * the view under the canvas, opens it with a presenter and a model, and returns a function that
 * disposes the presenter. Looks that appear only after a change are reached by a delayed action,
 * which changes the model while the window is already open. Coordinates are canvas positions, so
 * moving an element in a view builder means moving its sample points here too.
 */
#include "Db/TutorialConfig/Impl/TutorialConfig.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/Theme.h"
#include "Support/ScreenshotRun.h"
#include "Support/WindowOpening.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowModel.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowPresenter.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowViewBuilder.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialPresenter.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialViewBuilder.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorial.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialPresenter.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialViewBuilder.h"

#include <gtest/gtest.h>

namespace {

using Platform::Color32;
namespace Theme = Platform::Theme;

// Turns a theme colour into the 8-bit form of the pixels, so both sides of a comparison are
// rounded alike.
Color32 Expected(Platform::Color color) {
    return Color32::FromColor(color);
}

// The headset window's look without a server: the state is set by the test.
class ShownHeadsetState final : public Companion::IVRRegistrationTutorial {
public:
    // Both button streams share one subject that nothing here fires, so the presenter can
    // subscribe but no press ever reaches it.
    Platform::Observable<Platform::Unit> ClaimBonusPressed() const override { return _pressed; }
    Platform::Observable<Platform::Unit> ContinueWithoutBonusPressed() const override { return _pressed; }
    Platform::ReadOnlyReactiveProperty<Companion::EVRTutorialState> VRState() const override {
        return State.AsReadOnly();
    }
    void ContinueWithBonus() override {}
    void ContinueWithoutBonus() override {}
    // Completes at once and leaves State alone, so an activation cannot move the window away from
    // the look under test.
    Platform::Task<> ActivateHelmetAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }

    // Public so that the test can set the look directly; the presenter sees it through the
    // read-only view from VRState.
    Platform::ReactiveProperty<Companion::EVRTutorialState> State{Companion::EVRTutorialState::None};

private:
    Platform::Subject<Platform::Unit> _pressed;
};

// Runs the action once the delay is over. The action is taken by value because a coroutine keeps
// its own copy of such a parameter across the wait; a reference could dangle by the time it is
// called.
Platform::Task<> After(double seconds, std::function<void()> action) {
    Platform::Task<> delay = Platform::Delay(seconds);
    co_await delay;
    action();
}

TEST(TutorialScreenTests, WelcomeShowsTheVideoOnItsCardUnderTheSpike) {
    const Platform::PixelImage shot = Testing::ShootScreen(
        "WelcomeTutorialView", 1.2,
        [](Platform::PlayerContext& context, Platform::GameObject& canvas) -> std::function<void()> {
            auto& player = canvas.CreateChild("VideoPlayer").AddComponent<Platform::MediaPlayer>();
            // Both folders point at the assets, so the relative clip path below resolves there.
            player.SetFolders(context.AssetsFolder, context.AssetsFolder);
            player.SetLoop(true);
            player.OpenMedia(Platform::MediaLocation::RelativeToAssetsFolder, "videos/Welcome.mp4");
            Platform::GameObject& root =
                Platform::Instantiate(Companion::WelcomeTutorialViewBuilder::Build, canvas);
            auto* view = root.GetComponent<Companion::WelcomeTutorialView>();
            view->Construct(std::make_shared<Companion::EngineLogger>());
            auto model = std::make_shared<Companion::WelcomeTutorial>();
            // The player is created outside the view and reaches the window through the model, so
            // it has to be assigned before the presenter opens.
            model->AssignVideo(Platform::Ref<Platform::MediaPlayer>(&player));
            auto presenter =
                Testing::OpenByHand(std::make_shared<Companion::WelcomeTutorialPresenter>(), model, *view);
            // Capturing the presenter keeps it alive after this setup function returns; without
            // the capture its last local owner would be gone.
            return [presenter] { presenter->Dispose(); };
        },
        COMPANION_ASSETS);
    // Two samples at one height: accent in the middle and plain background at x 300 pin the
    // spike's narrow shape as well as its colour.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 180), Expected(Theme::Colors::Accent), 3);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 300, 180), Expected(Theme::Colors::Background), 2);
    // These two points bracket the card's lower edge: still card at y 1220, background again by y
    // 1500.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 1220), Expected(Theme::Colors::Surface), 2);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 1500), Expected(Theme::Colors::Background), 2);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 100, 2220), Expected(Theme::Colors::Accent), 3);
    // The video shows on the card: not the card's plain surface.
    const Color32 video = Testing::CanvasPixel(shot, 540, 560);
    // Red and green differences are added, so a small shift in both is enough: 12 and 9 make 21
    // and pass. A card without a picture would give about 0.
    EXPECT_GT(std::abs(video.R - Expected(Theme::Colors::Surface).R) +
                  std::abs(video.G - Expected(Theme::Colors::Surface).G),
              20);
    // The greeting's title in white on the card.
    EXPECT_GT(Testing::CountNear(shot, 80, 920, 500, 84, Expected(Theme::Colors::Text), 40), 40);
}

TEST(TutorialScreenTests, SecondStepShowsItsCounterTextAndTheShorterPhone) {
    const Platform::PixelImage shot = Testing::ShootScreen(
        "TutorialWindowView", 2.0,
        [](Platform::PlayerContext& context, Platform::GameObject& canvas) -> std::function<void()> {
            // The builder needs the assets folder besides the object, so a lambda passes it on.
            // The reference capture is used only during this call.
            Platform::GameObject& root = Platform::Instantiate(
                [&](Platform::GameObject& object) {
                    Companion::TutorialWindowViewBuilder::Build(object, context.AssetsFolder);
                },
                canvas);
            auto* view = root.GetComponent<Companion::TutorialWindowView>();
            auto logger = std::make_shared<Companion::EngineLogger>();
            view->Construct(logger);
            auto config = std::make_shared<Companion::TutorialConfig>();
            config->SetMaxTutorialSteps(6);
            auto model = std::make_shared<Companion::TutorialWindowModel>(config);
            auto presenter = Testing::OpenByHand(std::make_shared<Companion::TutorialWindowPresenter>(logger),
                                                 model, *view);
            // One press moves the model from step 1 to step 2. It comes after 0.8 seconds so that
            // the window is open first, and the rest of the 2.0 is left for the transition. The
            // lambda holds the model itself, as nothing awaits this task.
            Platform::Forget(After(0.8, [model] { model->Continue(); }));
            return [presenter] { presenter->Dispose(); };
        },
        COMPANION_ASSETS);
    // "2/6" at the top right.
    EXPECT_GT(Testing::CountNear(shot, 900, 100, 132, 40, Expected(Theme::Colors::Text), 110), 4);
    // The same height on the left must hold no text pixel at all, so a counter placed on the wrong
    // side fails here even if the right side passes.
    EXPECT_EQ(Testing::CountNear(shot, 48, 100, 700, 40, Expected(Theme::Colors::Text), 110), 0);
    // The phone: its surface beside the clip, shortened to end at 1100.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 280, 1060), Expected(Theme::Colors::Surface), 3);
    // Together with the sample at y 1060 this brackets the phone's lower edge around 1100; a phone
    // of unchanged length would still show its surface here.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 280, 1180), Expected(Theme::Colors::Background), 3);
    // The second step's title, the introduction faded out.
    EXPECT_GT(Testing::CountNear(shot, 300, 1400, 480, 62, Expected(Theme::Colors::Text), 40), 40);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 100, 2220), Expected(Theme::Colors::Accent), 3);
}

// Shoots the headset window in the given state. The window opens in None and gets the state later,
// so the shot covers the presenter's reaction to a change and not just its opening look.
Platform::PixelImage ShootHeadset(const std::string& name, Companion::EVRTutorialState state) {
    return Testing::ShootScreen(
        name, 1.6,
        [state](Platform::PlayerContext& context, Platform::GameObject& canvas) -> std::function<void()> {
            // Loaded once outside the builder and shared: the build lambda holds it while
            // building, and the returned function holds it until the end of the shot.
            auto picture = Companion::VRRegistrationTutorialViewBuilder::LoadPicture(context.AssetsFolder);
            Platform::GameObject& root = Platform::Instantiate(
                [picture](Platform::GameObject& object) {
                    Companion::VRRegistrationTutorialViewBuilder::Build(object, picture);
                },
                canvas);
            auto* view = root.GetComponent<Companion::VRRegistrationTutorialView>();
            auto model = std::make_shared<ShownHeadsetState>();
            auto presenter = Testing::OpenByHand(std::make_shared<Companion::VRRegistrationTutorialPresenter>(
                                                     std::make_shared<Companion::EngineLogger>()),
                                                 model, *view);
            // 0.4 of the 1.6 passes before the change, which leaves the larger part for the new
            // look to settle.
            Platform::Forget(After(0.4, [model, state] { model->State.SetValue(state); }));
            return [presenter, picture] { presenter->Dispose(); };
        },
        COMPANION_ASSETS);
}

TEST(TutorialScreenTests, HeadsetRequestLookOffersTheActivationButton) {
    const Platform::PixelImage shot =
        ShootHeadset("VRRegistrationTutorialView", Companion::EVRTutorialState::Request);
    // The glow: accent at the top, fading to the background by y 1200.
    const Color32 top = Testing::CanvasPixel(shot, 540, 20);
    // Only red is compared, and with a margin of 30, because the glow is a gradient and has no
    // exact colour at this point.
    EXPECT_GT(top.R, Expected(Theme::Colors::Background).R + 30);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 1300), Expected(Theme::Colors::Background), 3);
    // The headset picture in gold.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 420, 560), Expected(Theme::Colors::Accent), 4);
    // The button's fill, sampled near its left end at x 100 to stay clear of a centred label.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 100, 2100), Expected(Theme::Colors::Accent), 3);
    EXPECT_GT(Testing::CountNear(shot, 100, 1000, 880, 62, Expected(Theme::Colors::Text), 40), 40);
}

TEST(TutorialScreenTests, HeadsetFailedLookTurnsTheGlowRedAndOffersATryAgain) {
    const Platform::PixelImage shot =
        ShootHeadset("VRRegistrationTutorialViewFailed", Companion::EVRTutorialState::Failed);
    const Color32 top = Testing::CanvasPixel(shot, 540, 20);
    // Compares two channels of the same pixel, so the check asks for a red tint whatever the
    // strength of the glow.
    EXPECT_GT(top.R, top.G + 30);
    // The button and the title are checked at the same places as in the request look: failure must
    // still leave the user a way to act.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 100, 2100), Expected(Theme::Colors::Accent), 3);
    EXPECT_GT(Testing::CountNear(shot, 100, 1000, 880, 62, Expected(Theme::Colors::Text), 40), 40);
}

} // namespace

/*
 * Checks the loading screen's spinning emblem and its failed state, first by stepping the player
 * loop and reading part angles, then by taking screenshots. The view is built by its builder and
 * needs Construct with a logger before it is shown. Where a model takes part, a presenter joins it
 * to the view, so changes to the model appear on the view and button clicks travel back to the
 * model.
 */
#include "LoadingScreen/LoadingScreen.h"
#include "LoadingScreen/LoadingScreenPresenter.h"
#include "LoadingScreen/LoadingScreenViewBuilder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Theme.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/ScreenshotRun.h"
#include "Support/WindowOpening.h"

#include <gtest/gtest.h>

namespace {

using Platform::Color32;
namespace Theme = Platform::Theme;

// Theme colors are converted to the 8-bit form that the screenshot pixels are compared in.
Color32 Expected(Platform::Color color) {
    return Color32::FromColor(color);
}

class LoadingScreenViewTests : public Testing::PlayerLoopFixture {
protected:
    LoadingScreenViewTests() {
        _view = _root.GetComponent<Companion::LoadingScreenView>();
        _view->Construct(_logger);
    }

    // Inactive parts are searched too. The result is -1 when no part has the name, so a misspelt
    // name fails the checks for exactly 0 or 180 degrees.
    float Angle(const char* part) const {
        for (Platform::RectTransform* rect : _root.GetComponentsInChildren<Platform::RectTransform>(true)) {
            if (rect->GetGameObject().Name() == part) {
                return rect->LocalEulerAngles().y;
            }
        }
        return -1;
    }

    // Members are built in this order and each step needs the earlier ones: the scene comes from
    // _scenes and _root is built into the scene. The log capture comes first, so it is there while
    // the view is being made.
    Platform::LogCapture _log;
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Loading");
    Platform::GameObject& _root = Platform::Instantiate(Companion::LoadingScreenViewBuilder::Build, _scene);
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    Companion::LoadingScreenView* _view = nullptr;
};

// Sixty steps make one second, so the checks fall at 0.3, 0.63, 1.3 and 2.3 s. With 0.6 s per turn
// the spikes turn until 0.6 and the middle until 1.2, then the spikes return until 1.8 and the
// middle until 2.4.
TEST_F(LoadingScreenViewTests, OneCycleTurnsTheSpikesThenTheMiddleThereAndBack) {
    Platform::Task<> showing = _view->ShowAsync({});
    // 0.6 s per turn: the spikes first, together.
    Step(18);
    EXPECT_GT(Angle("TopPike"), 0);
    EXPECT_FLOAT_EQ(Angle("TopPike"), Angle("BottomPike"));
    EXPECT_FLOAT_EQ(Angle("MiddlePart"), 0);
    Step(20);
    EXPECT_FLOAT_EQ(Angle("TopPike"), 180);
    EXPECT_GT(Angle("MiddlePart"), 0);
    Step(40);
    EXPECT_FLOAT_EQ(Angle("MiddlePart"), 180);
    EXPECT_LT(Angle("TopPike"), 180);
    // 2.3 s: the spikes are back, the middle is on its way back.
    Step(60);
    EXPECT_FLOAT_EQ(Angle("TopPike"), 0);
    EXPECT_FLOAT_EQ(Angle("BottomPike"), 0);
    EXPECT_LT(Angle("MiddlePart"), 180);
    EXPECT_GT(Angle("MiddlePart"), 0);
    // The middle is still turning here, so the task of ShowAsync does not wait for the cycle to
    // end.
    EXPECT_TRUE(showing.IsCompleted());
}

TEST_F(LoadingScreenViewTests, HidingDuringATurnStopsItAtOnceWithoutAnError) {
    Platform::Task<> showing = _view->ShowAsync({});
    Step(10);
    ASSERT_TRUE(_view->IsAnimating());
    const float stopped = Angle("TopPike");
    Platform::Task<> hiding = _view->HideAsync({});
    // Ten steps plus these 40 come to about 0.83 s, past the end of the 0.6 s turn. A turn that
    // had not been stopped would have changed the angle by now.
    Step(40);
    EXPECT_FALSE(_view->IsAnimating());
    EXPECT_FLOAT_EQ(Angle("TopPike"), stopped);
    EXPECT_TRUE(hiding.IsCompleted());
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(LoadingScreenViewTests, FailedLoadsShowTheMessageAndRetryWhichReachesTheModel) {
    auto model = std::make_shared<Companion::LoadingScreen>();
    auto presenter =
        Testing::OpenByHand(std::make_shared<Companion::LoadingScreenPresenter>(), model, *_view);
    Step(30);
    Platform::GameObject& retry = _view->RetryButton()->GetGameObject();
    EXPECT_FALSE(retry.ActiveInHierarchy());
    EXPECT_TRUE(_view->IsAnimating());
    // The checks follow without a step in between, so the change has to reach the view within this
    // call.
    model->SetLoadFailed(true);
    EXPECT_TRUE(retry.ActiveInHierarchy());
    // No spinning on while nothing loads.
    EXPECT_FALSE(_view->IsAnimating());
    int retries = 0;
    Platform::Disposable counting =
        model->RetryPressed().Subscribe([&](const Platform::Unit&) { ++retries; });
    Platform::PointerEventData click;
    _view->RetryButton()->OnPointerClick(click);
    EXPECT_EQ(retries, 1);
    model->SetLoadFailed(false);
    EXPECT_FALSE(retry.ActiveInHierarchy());
    EXPECT_TRUE(_view->IsAnimating());
    presenter->Dispose();
}

// The action is taken by value, so the coroutine keeps its own copy across the wait, after the
// caller's lambda is gone.
Platform::Task<> After(double seconds, std::function<void()> action) {
    Platform::Task<> delay = Platform::Delay(seconds);
    co_await delay;
    action();
}

Platform::PixelImage ShootLoading(const std::string& name, bool failed) {
    return Testing::ShootScreen(
        name, 1.3,
        [failed](Platform::PlayerContext&, Platform::GameObject& canvas) -> std::function<void()> {
            Platform::GameObject& root =
                Platform::Instantiate(Companion::LoadingScreenViewBuilder::Build, canvas);
            auto* view = root.GetComponent<Companion::LoadingScreenView>();
            view->Construct(std::make_shared<Companion::EngineLogger>());
            auto model = std::make_shared<Companion::LoadingScreen>();
            auto presenter =
                Testing::OpenByHand(std::make_shared<Companion::LoadingScreenPresenter>(), model, *view);
            if (failed) {
                // The load fails at 0.5 s, before the 1.3 given to ShootScreen, so the shot shows
                // the failed state.
                Platform::Forget(After(0.5, [model] { model->SetLoadFailed(true); }));
            }
            // Capturing the presenter by value keeps it alive after this setup function returns,
            // until the returned function disposes it.
            return [presenter] { presenter->Dispose(); };
        },
        COMPANION_ASSETS);
}

TEST(LoadingScreenShots, EmblemOverGettingReady) {
    const Platform::PixelImage shot = ShootLoading("LoadingScreenView", false);
    // The middle part sits still at this moment (the spikes turn first).
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 1130), Expected(Theme::Colors::Accent), 4);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 200, 1130), Expected(Theme::Colors::Background), 2);
    // Text is checked by counting pixels near its color, because no single point is sure to lie on
    // a letter.
    EXPECT_GT(Testing::CountNear(shot, 100, 1480, 880, 84, Expected(Theme::Colors::Text), 40), 60);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 100, 2100), Expected(Theme::Colors::Background), 2);
}

TEST(LoadingScreenShots, FailedLoadsShowAMessageAndRetry) {
    const Platform::PixelImage shot = ShootLoading("LoadingScreenViewFailed", true);
    // The same point is plain background in the shot without a failure, so it tells the two states
    // apart.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 100, 2100), Expected(Theme::Colors::Accent), 3);
    EXPECT_GT(Testing::CountNear(shot, 100, 1480, 880, 62, Expected(Theme::Colors::Text), 40), 40);
}

} // namespace

/*
 * Drives the camera permission window through its real view, presenter and model, and checks which
 * look each permission state leads to. The fixture builds the view under a canvas, binds it and
 * the model to the presenter and shows the window. Tests then change the model's state, step
 * frames so that the transition can run, and read the view's parts. A counter on the model's
 * next-screen signal tells whether and how often the window moved on.
 */
#include "CameraPermissionWindow/CameraPermissionWindow.h"
#include "CameraPermissionWindow/CameraPermissionWindowPresenter.h"
#include "CameraPermissionWindow/CameraPermissionWindowView.h"
#include "CameraPermissionWindow/CameraPermissionWindowViewBuilder.h"
#include "Db/CameraPermissionWindowConfig/Impl/CameraPermissionWindowConfig.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>

namespace Companion::CameraPermissionWindowTests {

namespace {

class PermissionWindow : public ::Testing::PlayerLoopFixture {
public:
    // The order matters: the view gets its config before it is bound, and both sides are bound
    // before the presenter is initialized and shown.
    PermissionWindow() {
        _canvas.AddComponent<Platform::Canvas>();
        auto config = std::make_shared<CameraPermissionWindowConfig>();
        // Transitions take a quarter second and the success look stays one second. Pure green and
        // pure red let FirstKey tell success from failure.
        config->FromJson({{"AnimationTransitionMotionParameters", {{"Time", 0.25}, {"Ease", 0}}},
                          {"SuccessWindowShowDelay", 1.0},
                          {"SuccessRadialColor", {0, 1, 0, 1}},
                          {"FailedRadialColor", {1, 0, 0, 1}}});
        _view = _root.GetComponent<CameraPermissionWindowView>();
        _view->Construct(config);
        _presenter->BindModel(std::static_pointer_cast<ICameraPermissionWindow>(_model));
        _presenter->BindView(_view);
        _presenter->Initialize();
        Platform::Task<> showing = _presenter->ShowAsync({});
        // Runs the showing animation out, so tests start from a settled window.
        Step(30);
        // Subscribed after the window is shown, so the count covers only what a test itself
        // causes.
        _model->GoNextScreenObservable()
            .Subscribe([this](const Platform::Unit&) { ++_nexts; })
            .AddTo(_subscriptions);
    }
    // Runs before the members are destroyed, so the scene, the view and the tween runner still
    // exist while the presenter lets go of them.
    ~PermissionWindow() override {
        _presenter->Dispose();
        _model->Dispose();
    }

    const CameraPermissionWindowView::Parts& Parts() const { return _view->GetParts(); }
    // Both checks are needed, as a group can be active yet transparent. The threshold leaves room
    // for a fade that ends a rounding error short of 1.
    bool Shown(Platform::CanvasGroup* group) const {
        return group->GetGameObject().ActiveSelf() && group->Alpha() > 0.99F;
    }
    // The key's alpha is replaced by 1, so only the colour is compared with the config.
    Platform::Color FirstKey() const {
        const auto& key = Parts().RadialGradient->GetGradient().ColorKeys().front();
        return Platform::Color{key.Color.r, key.Color.g, key.Color.b, 1};
    }

    // Members are initialized in declaration order, and each scene object here is made from the
    // one above it, so the order must be kept.
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Permission");
    Platform::GameObject& _canvas = _scene.CreateGameObject("Canvas");
    Platform::GameObject& _root = Platform::Instantiate(CameraPermissionWindowViewBuilder::Build, _canvas);
    // Not owned: the component belongs to the root object in the scene.
    CameraPermissionWindowView* _view = nullptr;
    std::shared_ptr<CameraPermissionWindow> _model = std::make_shared<CameraPermissionWindow>();
    std::shared_ptr<CameraPermissionWindowPresenter> _presenter =
        std::make_shared<CameraPermissionWindowPresenter>();
    Platform::CompositeDisposable _subscriptions;
    int _nexts = 0;
};

TEST_F(PermissionWindow, NoneLeavesTheInitialLook) {
    _model->ChangeState(EPermissionStates::None);
    // As many frames as the other looks are given, so an unwanted change would have time to
    // appear.
    Step(30);
    EXPECT_TRUE(Shown(Parts().AllowButtonCanvasGroup));
    EXPECT_TRUE(Shown(Parts().InitialTextCanvasGroup));
    EXPECT_FALSE(Parts().FailedTextCanvasGroup->GetGameObject().ActiveSelf());
}

// Adds a state parameter to the same fixture, so every refusal runs the same checks.
class PermissionWindowRefused : public PermissionWindow,
                                public testing::WithParamInterface<EPermissionStates> {};

TEST_P(PermissionWindowRefused, ShowsTheFailureLookAndNeverGoesOn) {
    _model->ChangeState(GetParam());
    Step(30);
    EXPECT_FALSE(Parts().AllowButtonCanvasGroup->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Parts().InitialTextCanvasGroup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(Parts().FailedTextCanvasGroup));
    EXPECT_TRUE(Shown(Parts().OpenSettingsButtonCanvasGroup));
    EXPECT_TRUE(Shown(Parts().GotoHomeButtonCanvasGroup));
    EXPECT_TRUE(Shown(Parts().FailedScreenIcon));
    EXPECT_EQ(FirstKey(), Platform::Color(1, 0, 0, 1));
    // The steps above have run the failure look, and no move to the next screen came with it.
    EXPECT_EQ(_nexts, 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PermissionWindowRefused,
                         testing::Values(EPermissionStates::DontAskAgain, EPermissionStates::Denied));

TEST_F(PermissionWindow, GrantedGoesOnOnceAfterTheSuccessLookAndItsDelay) {
    _model->ChangeState(EPermissionStates::Granted);
    Step(16); // the look's quarter second
    EXPECT_TRUE(Shown(Parts().SuccessTextCanvasGroup));
    EXPECT_EQ(FirstKey(), Platform::Color(0, 1, 0, 1));
    // 66 frames since the grant, still short of the transition and delay together, 1.25 seconds.
    Step(50);
    EXPECT_EQ(_nexts, 0) << "the success look stays for its delay";
    // 86 frames in all, now past that time, so the signal has come.
    Step(20);
    EXPECT_EQ(_nexts, 1);
    // A long further wait shows that the move is not repeated by itself.
    Step(120);
    EXPECT_EQ(_nexts, 1);
    _model->TryGoNextScreen();
    EXPECT_EQ(_nexts, 2) << "only while granted";
    // Takes the model out of the granted state, after which the same direct request is ignored and
    // the count stays at 2.
    _model->ResetState();
    _model->TryGoNextScreen();
    EXPECT_EQ(_nexts, 2);
}

} // namespace

} // namespace Companion::CameraPermissionWindowTests

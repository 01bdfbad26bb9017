/*
 * Runs the scan window's model, presenter and built view together in a scene and checks what the
 * user would see and be able to press. The fixture wires the three and shows the window before a
 * test starts. Tests then change the state on the model, step the player loop where a fade needs
 * time, and read the result back from the view's canvas groups and close button. Close presses
 * travel the other way, from the button through the presenter to the model's event, where they are
 * counted.
 */
#include "Db/ScanScreenParameters/Impl/GreetingsScreenParameters.h"
#include "Logger/EngineLogger.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/PointerEventData.h"
#include "ScanWindow/ScanView.h"
#include "ScanWindow/ScanViewBuilder.h"
#include "ScanWindow/ScanWindow.h"
#include "ScanWindow/ScanWindowPresenter.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>

namespace Companion::ScanWindowTests {

namespace {

class ScanOverlay : public ::Testing::PlayerLoopFixture {
protected:
    // Both model and view are bound before Initialize, and the 30 steps let the show run before a
    // test touches the window.
    ScanOverlay() {
        _canvas.AddComponent<Platform::Canvas>();
        _view = _root.GetComponent<ScanView>();
        _view->Construct(std::make_shared<GreetingsScreenParameters>());
        _presenter->BindModel(std::static_pointer_cast<IScanWindow>(_model));
        _presenter->BindView(_view);
        _presenter->Initialize();
        Platform::Task<> showing = _presenter->ShowAsync({});
        Step(30);
        _model->CloseButtonPressed()
            .Subscribe([this](const Platform::Unit&) { ++_closes; })
            .AddTo(_subscriptions);
    }
    ~ScanOverlay() override {
        _presenter->Dispose();
        _model->Dispose();
    }

    // Calls the click handler directly, without pointer hit testing, so whether a press counts is
    // decided by the button's own state.
    void TapClose() {
        Platform::PointerEventData click;
        _view->CloseButton()->OnPointerClick(click);
    }
    float Group(const char* name) const {
        for (auto* group : _root.GetComponentsInChildren<Platform::CanvasGroup>(true)) {
            if (group->GetGameObject().Name() == name) {
                return group->Alpha();
            }
        }
        // Lies outside the range of an alpha, so a misspelt or absent group fails the comparison
        // instead of passing as hidden.
        return -1;
    }

    // The initialisers build on one another: the scene needs the manager, the canvas the scene,
    // and the root the canvas. Keep this order, since members are initialised as declared.
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Scan");
    Platform::GameObject& _canvas = _scene.CreateGameObject("Canvas");
    Platform::GameObject& _root = Platform::Instantiate(ScanViewBuilder::Build, _canvas);
    ScanView* _view = nullptr;
    std::shared_ptr<ScanWindow> _model = std::make_shared<ScanWindow>();
    std::shared_ptr<ScanWindowPresenter> _presenter =
        std::make_shared<ScanWindowPresenter>(std::make_shared<EngineLogger>());
    Platform::CompositeDisposable _subscriptions;
    int _closes = 0;
};

TEST_F(ScanOverlay, FailedAfterPendingGivesTheCloseButtonBackAndCrossFadesTheTexts) {
    _model->ChangeState(EGlassesScanState::Pending);
    EXPECT_FALSE(_view->CloseButton()->Interactable());
    TapClose();
    EXPECT_EQ(_closes, 0) << "a disabled button emits nothing";
    _model->ChangeState(EGlassesScanState::Failed);
    EXPECT_TRUE(_view->CloseButton()->Interactable());
    // Gives the cross-fade time to finish; the button's state was already checked before this
    // without a frame.
    Step(30);
    EXPECT_FLOAT_EQ(Group("MainText"), 0);
    EXPECT_FLOAT_EQ(Group("FailedText"), 1);
    EXPECT_FLOAT_EQ(Group("SuccessText"), 0);
    TapClose();
    EXPECT_EQ(_closes, 1);
}

TEST_F(ScanOverlay, SuccessKeepsTheCloseButtonDisabled) {
    _model->ChangeState(EGlassesScanState::Success);
    Step(30);
    EXPECT_FALSE(_view->CloseButton()->Interactable());
    EXPECT_FLOAT_EQ(Group("SuccessText"), 1);
}

TEST_F(ScanOverlay, SameStateTwiceReachesTheViewOnce) {
    int published = 0;
    _model->ScanState().Subscribe([&](EGlassesScanState) { ++published; }).AddTo(_subscriptions);
    _model->ChangeState(EGlassesScanState::WaitForQr);
    _model->ChangeState(EGlassesScanState::WaitForQr);
    EXPECT_EQ(published, 2) << "the current value on subscribing, then one change";
}

TEST_F(ScanOverlay, MissingCameraReplacesTheInstruction) {
    _model->SetCameraMissing(true);
    // Checked with no step in between, so this switch has to take effect at once and not as a
    // fade.
    EXPECT_FLOAT_EQ(Group("NoCameraText"), 1);
    _model->SetCameraMissing(false);
    EXPECT_FLOAT_EQ(Group("NoCameraText"), 0);
}

} // namespace

} // namespace Companion::ScanWindowTests

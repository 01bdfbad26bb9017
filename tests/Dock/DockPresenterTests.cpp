/*
 * Runs a dock presenter between a dock model and a view built into a real scene, with the player
 * loop advanced by hand. Input goes in through the model or through clicks on the tabs' buttons;
 * results are read back from the items' selected flags and mask opacity, or from the model's tap
 * stream. Changes need some steps of the loop before the masks are checked.
 */
#include "Dock/Dock.h"
#include "Dock/DockPresenter.h"
#include "Dock/DockViewBuilder.h"
#include "Dock/UnreadCountSource.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/PointerEventData.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/WindowOpening.h"

#include <gtest/gtest.h>

namespace {

using Companion::EDockCategory;

class DockPresenterTests : public Testing::PlayerLoopFixture {
protected:
    // The presenter exists only once a test has called Open. It is disposed before the model it
    // was opened on.
    ~DockPresenterTests() override {
        if (_presenter) {
            _presenter->Dispose();
        }
        _dock->Dispose();
    }

    // Kept out of the constructor so that a test can select a category first and check what the
    // presenter shows on opening.
    void Open() {
        _presenter = Testing::OpenByHand(std::make_shared<Companion::DockPresenter>(), _dock, *_view);
    }

    // The items shown as selected: mask shown and the item marked.
    std::vector<EDockCategory> Selected() const {
        std::vector<EDockCategory> selected;
        for (const auto& [category, item] : _view->DockItems()) {
            if (item.Get()->IsSelected()) {
                selected.push_back(category);
            }
        }
        return selected;
    }

    // Reads the first CanvasGroup found under the item's object. The result is used unchecked, so
    // each item needs one.
    float MaskAlpha(EDockCategory category) const {
        return _view->Item(category)
            ->GetGameObject()
            .GetComponentInChildren<Platform::CanvasGroup>()
            ->Alpha();
    }

    Platform::LogCapture _log;
    // From here each initializer uses a member declared above it, scenes to scene to root to view,
    // so the order of declaration matters.
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Dock");
    Platform::GameObject& _root = Platform::Instantiate(Companion::DockViewBuilder::Build, _scene);
    Companion::DockView* _view = _root.GetComponent<Companion::DockView>();
    std::shared_ptr<Companion::Dock> _dock = std::make_shared<Companion::Dock>(
        std::make_shared<Companion::EngineLogger>(), std::make_shared<Testing::UnreadCountSource>());
    std::shared_ptr<Companion::DockPresenter> _presenter;
};

TEST_F(DockPresenterTests, OpeningWithNoneSelectedAnimatesNothing) {
    Open();
    Step(30);
    EXPECT_TRUE(Selected().empty());
    for (const auto& [category, item] : _view->DockItems()) {
        EXPECT_FLOAT_EQ(MaskAlpha(category), 0) << Companion::ToString(category);
    }
}

TEST_F(DockPresenterTests, QuickChangesEndWithOnlyTheLastCategorySelected) {
    _dock->ChangeItem(EDockCategory::Home);
    Open();
    Step(30);
    EXPECT_EQ(Selected(), std::vector<EDockCategory>{EDockCategory::Home});
    EXPECT_FLOAT_EQ(MaskAlpha(EDockCategory::Home), 1);

    _dock->ChangeItem(EDockCategory::Bonuses);
    // Two steps, not the thirty used for settling, so Chat is selected soon after Bonuses.
    Step(2);
    _dock->ChangeItem(EDockCategory::Chat);
    Step(30);
    EXPECT_EQ(Selected(), std::vector<EDockCategory>{EDockCategory::Chat});
    EXPECT_FLOAT_EQ(MaskAlpha(EDockCategory::Chat), 1);
    EXPECT_FLOAT_EQ(MaskAlpha(EDockCategory::Bonuses), 0);
    EXPECT_FLOAT_EQ(MaskAlpha(EDockCategory::Home), 0);
}

TEST_F(DockPresenterTests, TapsReachTheModelAsTheirTabsCategoryAndCloseAllUnselects) {
    _dock->ChangeItem(EDockCategory::Casino);
    Open();
    // Declared before the subscription that writes to it, so it is destroyed after it.
    std::vector<EDockCategory> taps;
    Platform::Disposable listening =
        _dock->NextWindow().Subscribe([&](const EDockCategory& category) { taps.push_back(category); });
    Platform::PointerEventData click;
    // Casino is already selected, yet its tap must still be reported.
    _view->Item(EDockCategory::Casino)
        ->GetGameObject()
        .GetComponent<Platform::Button>()
        ->OnPointerClick(click);
    _view->Item(EDockCategory::Home)->GetGameObject().GetComponent<Platform::Button>()->OnPointerClick(click);
    EXPECT_EQ(taps, (std::vector<EDockCategory>{EDockCategory::Casino, EDockCategory::Home}));

    _dock->CloseAll();
    Step(30);
    EXPECT_TRUE(Selected().empty());
}

} // namespace

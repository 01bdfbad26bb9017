// The home tab's greeting and play group across visits, through the machine:
// whatever ends a visit, a later home view shows the play button.

#include "ApplicationUI/States/BonusesWindowState.h"
#include "ApplicationUI/States/MainWindowState.h"
#include "MainWindow/IMainWindow.h"
#include "MainWindow/SignedInScene.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"

#include <gtest/gtest.h>

namespace Companion::HomeTabTests {

namespace {

Platform::GameObject* FindObject(Platform::GameObject& root, const std::string& name) {
    if (root.Name() == name) {
        return &root;
    }
    for (std::size_t index = 0; index < root.ChildCount(); ++index) {
        if (Platform::GameObject* found = FindObject(root.GetChild(index), name)) {
            return found;
        }
    }
    return nullptr;
}

class HomeTab : public HomeTesting::SignedInScene {
protected:
    HomeTab() {
        _home.QueueNews({{200, HomeTesting::HomeRoutes::FeedPage({_home.FeedItem(1, "app-news")})}});
        SignIn();
        BuildScope();
        _model = _scope->Resolve<IMainWindow>();
    }

    // The opacity of a group of the home view now open; -1 without one.
    float Alpha(const char* group) const {
        Platform::GameObject* object = FindObject(_sceneObjects.TopWindowRoot->GetGameObject(), group);
        return object != nullptr ? object->GetComponent<Platform::CanvasGroup>()->Alpha() : -1;
    }
    bool HomeShown() const {
        return InState<MainWindowState>() && _windows->IsOpen<IMainWindow>() && Alpha("Play") >= 0;
    }
    // Leaves for the bonuses tab and comes back.
    void AwayAndBack() {
        _dock->ChangeScreen(EDockCategory::Bonuses);
        ASSERT_TRUE(Until([&] { return InState<BonusesWindowState>() && !_windows->IsOpen<IMainWindow>(); }));
        _dock->ChangeScreen(EDockCategory::Home);
        ASSERT_TRUE(Until([&] { return HomeShown(); }));
    }

    std::shared_ptr<IMainWindow> _model;
};

TEST_F(HomeTab, LeavingWhileTheLogoLoadsStillShowsPlayOnTheNextVisit) {
    _home.Gate("logo.png");
    _machine->RequestTransition<MainWindowState>();
    ASSERT_TRUE(Until([&] { return HomeShown() && _home.Paths("/images/logo.png").size() == 1; }));
    EXPECT_EQ(Alpha("Play"), 0.0F);

    _dock->ChangeScreen(EDockCategory::Bonuses);
    ASSERT_TRUE(Until([&] { return InState<BonusesWindowState>() && !_windows->IsOpen<IMainWindow>(); }));
    _home.Open("logo.png");
    _dock->ChangeScreen(EDockCategory::Home);
    ASSERT_TRUE(Until([&] { return HomeShown(); }));
    // The new visit plays the greeting, which ends with the play group.
    ASSERT_TRUE(Until([&] { return _model->IsPartnerEnable().Value() && Alpha("Play") == 1.0F; }));
    EXPECT_EQ(_model->Username().Value(), "Ann Lee");
    EXPECT_EQ(LogCount("Failed to start greetings zone animations"), 0U);
}

TEST_F(HomeTab, LeavingDuringTheGreetingShowsPlayAtOnceOnTheNextVisit) {
    _machine->RequestTransition<MainWindowState>();
    ASSERT_TRUE(Until([&] { return HomeShown() && Alpha("Hello") > 0.5F; }));
    EXPECT_FALSE(_model->IsPartnerEnable().Value());

    AwayAndBack();
    // No second greeting: the play group shows from the first frame.
    EXPECT_TRUE(_model->IsPartnerEnable().Value());
    EXPECT_EQ(Alpha("Play"), 1.0F);
    Until([] { return false; }, 1);
    EXPECT_EQ(Alpha("Hello"), 0.0F);
    EXPECT_EQ(Alpha("Play"), 1.0F);

    // And so on every later visit.
    AwayAndBack();
    EXPECT_EQ(Alpha("Play"), 1.0F);
    EXPECT_EQ(_home.Paths("/images/logo.png").size(), 1U);
}

} // namespace

} // namespace Companion::HomeTabTests

/*
 * Drives the state machine of a signed-in scene through tables of steps and checks, after each
 * step, the resting state, the open windows and the active dock category. A step becomes a state
 * request, a dock tap or a button call on a window; the runner waits for the expected outcome,
 * holds on a little longer and looks again. The steps of a table share one scene, so each begins
 * where the one before it ended and their order matters. Load counters, request paths and log
 * lines gathered over the whole run are compared at the end of some tests.
 */
#include "ApplicationUI/States/BonusesWindowState.h"
#include "ApplicationUI/States/CasinoWindowState.h"
#include "ApplicationUI/States/ChatWindowState.h"
#include "ApplicationUI/States/FAQWindowState.h"
#include "ApplicationUI/States/FeatureState.h"
#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/MainWindowState.h"
#include "ApplicationUI/States/NewsWindowState.h"
#include "FAQWindow/IFAQ.h"
#include "FeatureWindow/IFeatureWindow.h"
#include "MainWindow/SignedInScene.h"
#include "NewsWindow/INewsContent.h"

#include <gtest/gtest.h>

namespace Companion::TabStatesTests {

namespace {

using Veltrane::StateType;

// What a step of a scenario does.
enum class Act {
    // The loading screen's request for the home tab.
    Enter,
    // A tap on the dock's tab of Category.
    Tap,
    // A request for the tab of Category as the category state makes it.
    Request,
    // A request for the bonuses tab and, while its window fades in, a tap on
    // Category.
    RequestBonusesAndTap,
    // The bonuses tab's play button.
    Play,
    // The home window's FAQ button.
    FAQ,
    // The home window's card of the VR feature.
    Feature,
    // A press on a feed card: news 1, then 2 ...
    FeedItem,
    // The back button of the news or feature page, the FAQ list's close button.
    Back,
};

// One row of a scenario table. Category is read by Tap, Request and RequestBonusesAndTap alone;
// the other acts ignore it, which is why page rows can pass None there while Active still expects
// Home. The FAQ, feature and news pages have no slot in Open, so a row tells them apart by State.
struct Scene {
    const char* Name;
    Act What;
    EDockCategory Category;
    // The state the machine rests in afterwards.
    StateType State;
    EDockCategory Active;
    // Which windows are open then: dock, home, feed, bonuses, chat, casino.
    std::array<bool, 6> Open;
};

class TabStates : public HomeTesting::SignedInScene {
protected:
    // The feed reply is queued before signing in, so that a feed request made during sign-in or
    // while the scope is built already finds its answer.
    TabStates() {
        _home.QueueNews({{200, HomeTesting::HomeRoutes::FeedPage({_home.FeedItem(1, "app-news")})}});
        SignIn();
        BuildScope();
    }

    // The order has to match Scene::Open, since the arrays are compared whole: {true, false,
    // false, true, false, false} means the dock and the bonuses window.
    std::array<bool, 6> OpenWindows() const {
        return {_windows->IsOpen<IDock>(), _windows->IsOpen<IMainWindow>(),
                _windows->IsOpen<IFeed>(), _windows->IsOpen<IBonusesWindow>(),
                _windows->IsOpen<IChat>(), _windows->IsOpen<ICasino>()};
    }
    // Raised before each feed press, so the first press opens item 1 and the second item 2. A test
    // can then look for each press under its own request path.
    int _newsPresses = 0;

    // Pages in the order FAQ, feature, news, kept apart from the six windows that each step
    // checks.
    std::array<bool, 3> OpenPages() const {
        return {_windows->IsOpen<IFAQ>(), _windows->IsOpen<IFeatureWindow>(),
                _windows->IsOpen<INewsContent>()};
    }
    // Counts the objects under the dock's root instead of asking the window service, which would
    // show a leftover dock view that IsOpen cannot tell of.
    std::size_t DockViews() const { return _sceneObjects.DockRoot->GetGameObject().ChildCount(); }

    // Plays the steps in order. A failed ASSERT leaves this method at once and skips the remaining
    // steps, but the calling test goes on to its own expectations, so one broken step can bring
    // further failures after it.
    void Run(const std::vector<Scene>& steps) {
        for (const Scene& step : steps) {
            SCOPED_TRACE(step.Name);
            switch (step.What) {
            case Act::Enter:
                _machine->RequestTransition<MainWindowState>();
                break;
            case Act::Tap:
                _dock->ChangeScreen(step.Category);
                break;
            case Act::Request:
                _machine->RequestTransition<HandleCategoryState>(HandleCategoryState::Payload{step.Category});
                break;
            case Act::RequestBonusesAndTap:
                _machine->RequestTransition<HandleCategoryState>(
                    HandleCategoryState::Payload{EDockCategory::Bonuses});
                // This wait looks at the state alone and not at the windows, so the tap can land
                // while the bonuses window is still fading in.
                ASSERT_TRUE(Until([&] { return InState<BonusesWindowState>(); }));
                _dock->ChangeScreen(step.Category);
                break;
            case Act::Play:
                _bonuses->OnPlayButtonPressed();
                break;
            case Act::FAQ:
                _scope->Resolve<IMainWindow>()->OpenFAQ();
                break;
            case Act::Feature:
                _scope->Resolve<IMainWindow>()->OpenFeature(EFeatureType::VR);
                break;
            case Act::FeedItem:
                _scope->Resolve<IFeed>()->OpenFeedContent(++_newsPresses);
                break;
            case Act::Back:
                // The page to leave is picked by what is open now. With neither the news nor the
                // feature page open, the step falls through to the FAQ list, so Back belongs only
                // after a step that opened a page.
                if (_windows->IsOpen<INewsContent>()) {
                    _scope->Resolve<INewsContent>()->OnBackButtonPressed();
                } else if (_windows->IsOpen<IFeatureWindow>()) {
                    _scope->Resolve<IFeatureWindow>()->Back();
                } else {
                    _scope->Resolve<IFAQ>()->OpenCategory(EDockCategory::Home);
                }
                break;
            }
            // State and windows must agree at the same moment, because a state may be current
            // before its windows have finished opening or closing. The request can be null, hence
            // the check ahead of its use here and in the failure message.
            ASSERT_TRUE(Until([&] {
                const auto request = _machine->CurrentRequest();
                return request && request->GetStateType() == step.State && request->InState() &&
                       OpenWindows() == step.Open;
            })) << "state "
                << (_machine->CurrentRequest() ? _machine->CurrentRequest()->GetStateType().Name() : "none");
            // The condition is never true, so this runs to its full limit. A late second
            // transition or a window that closes afterwards is then caught by the checks below.
            Until([] { return false; }, 0.5);
            EXPECT_EQ(OpenWindows(), step.Open);
            EXPECT_LE(DockViews(), 1U) << "never a second dock";
            EXPECT_EQ(_dock->ActiveCategory().Value(), step.Active);
        }
    }
};

TEST_F(TabStates, TheDockMovesBetweenTheFourTabs) {
    const StateType home = StateType::Of<MainWindowState>();
    const StateType bonuses = StateType::Of<BonusesWindowState>();
    const StateType chat = StateType::Of<ChatWindowState>();
    const StateType casino = StateType::Of<CasinoWindowState>();
    using C = EDockCategory;
    // Tapping the active tab must leave everything as it was. The play button reaches the chat
    // without a dock tap, yet the dock's active category has to follow.
    Run({
        {"loading done", Act::Enter, C::Home, home, C::Home, {true, true, true, false, false, false}},
        {"active tab ignored", Act::Tap, C::Home, home, C::Home, {true, true, true, false, false, false}},
        {"to bonuses", Act::Tap, C::Bonuses, bonuses, C::Bonuses, {true, false, false, true, false, false}},
        {"bonuses tab ignored",
         Act::Tap,
         C::Bonuses,
         bonuses,
         C::Bonuses,
         {true, false, false, true, false, false}},
        {"play button to chat", Act::Play, C::Chat, chat, C::Chat, {true, false, false, false, true, false}},
        {"to casinos", Act::Tap, C::Casino, casino, C::Casino, {true, false, false, false, false, true}},
        {"back home", Act::Tap, C::Home, home, C::Home, {true, true, true, false, false, false}},
        {"to chat", Act::Tap, C::Chat, chat, C::Chat, {true, false, false, false, true, false}},
        {"to bonuses again",
         Act::Tap,
         C::Bonuses,
         bonuses,
         C::Bonuses,
         {true, false, false, true, false, false}},
    });
    // The table enters the bonuses tab twice and leaves it once, ending there: two loads, one
    // clear. The tap on the already active bonuses tab adds no load.
    EXPECT_EQ(_bonuses->Loads, 2);
    EXPECT_EQ(_bonuses->Clears, 1) << "leaving the bonuses tab empties it";
    EXPECT_EQ(_casino->Initializations, 1);
    // One feed page: the home's second visit reused what was loaded.
    EXPECT_EQ(_home.Paths("/mobile/news").size(), 0U) << "only the loading screen asks for pages";
}

TEST_F(TabStates, HomeLeadsIntoTheFAQFeatureAndNewsPagesAndBack) {
    const StateType home = StateType::Of<MainWindowState>();
    using C = EDockCategory;
    const std::array<bool, 6> homeOpen{true, true, true, false, false, false};
    // Under a page the dock closes while home and feed stay open, and the active category remains
    // Home.
    const std::array<bool, 6> underPage{false, true, true, false, false, false};
    _home.QueueNews({{200, HomeTesting::HomeRoutes::FeedPage({_home.FeedItem(1, "app-news")})}});
    Run({
        {"loading done", Act::Enter, C::Home, home, C::Home, homeOpen},
        {"feature page", Act::Feature, C::None, StateType::Of<FeatureState>(), C::Home, underPage},
        {"back from the feature", Act::Back, C::None, home, C::Home, homeOpen},
        {"news page", Act::FeedItem, C::None, StateType::Of<NewsWindowState>(), C::Home, underPage},
        {"back from the news", Act::Back, C::None, home, C::Home, homeOpen},
        {"FAQ list", Act::FAQ, C::None, StateType::Of<FAQWindowState>(), C::Home, underPage},
        {"FAQ closed", Act::Back, C::None, home, C::Home, homeOpen},
        {"a second news page", Act::FeedItem, C::None, StateType::Of<NewsWindowState>(), C::Home, underPage},
    });
    // The last step leaves the second news page open, so the news slot alone is set.
    EXPECT_EQ(OpenPages(), (std::array<bool, 3>{false, false, true}));
    // The old visits' waits ended with them: one request per press.
    EXPECT_EQ(_home.Paths("/mobile/news/1").size(), 1U);
    EXPECT_EQ(_home.Paths("/mobile/news/2").size(), 1U);
    EXPECT_EQ(LogCount("Error during FSM execution"), 0U);
    EXPECT_EQ(LogCount("Failed to close dock"), 0U);
}

// The bonuses tab is requested and Casino tapped before it settles. The step expects the casino as
// the resting state, with the bonuses window closed again.
TEST_F(TabStates, ATapWhileTheNextTabOpensIsKept) {
    Run({{"tap as the bonuses tab opens",
          Act::RequestBonusesAndTap,
          EDockCategory::Casino,
          StateType::Of<CasinoWindowState>(),
          EDockCategory::Casino,
          {true, false, false, false, false, true}}});
}

TEST_F(TabStates, AFailedBonusesLoadKeepsTheTabUsable) {
    // Set before the run so that the first load already fails. The window must open all the same,
    // and the failure is logged once without reaching the state machine as an error.
    _bonuses->FailLoads = true;
    Run({
        {"bonuses fail",
         Act::Request,
         EDockCategory::Bonuses,
         StateType::Of<BonusesWindowState>(),
         EDockCategory::Bonuses,
         {true, false, false, true, false, false}},
        {"the dock still leads on",
         Act::Tap,
         EDockCategory::Chat,
         StateType::Of<ChatWindowState>(),
         EDockCategory::Chat,
         {true, false, false, false, true, false}},
    });
    EXPECT_EQ(LogCount("Failed to load bonuses"), 1U);
    EXPECT_EQ(LogCount("Error during FSM execution"), 0U);
}

} // namespace

} // namespace Companion::TabStatesTests

// The home tab's content pages over the real states, window service,
// windows and models against a loopback server: the FAQ list and entry,
// the feature page with its video and the news page.

#include "ApplicationUI/ApplicationUIInstaller.h"
#include "ApplicationUI/States/FAQCategoryState.h"
#include "ApplicationUI/States/FAQWindowState.h"
#include "ApplicationUI/States/FeatureState.h"
#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/MainWindowState.h"
#include "ApplicationUI/States/NewsWindowState.h"
#include "BonusesWindow/ContentStack.h"
#include "CasinoWindow/RecordingBrowser.h"
#include "Chat/ChatInstaller.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Db/MainWindowConfig/Impl/MainWindowConfig.h"
#include "Db/MediaPathConfig/Impl/MediaPathConfig.h"
#include "Dock/Dock.h"
#include "FAQWindow/FAQInstaller.h"
#include "FAQWindow/FAQViewBuilder.h"
#include "FAQWindow/FAQViews.h"
#include "FeatureWindow/FeatureWindowInstaller.h"
#include "FeatureWindow/FeatureWindowViewBuilder.h"
#include "FeedWindow/FeedInstaller.h"
#include "FeedWindow/FeedWindowViewBuilder.h"
#include "MainWindow/MainWindowInstaller.h"
#include "MainWindow/MainWindowViewBuilder.h"
#include "NewsWindow/NewsContentWindowBuilder.h"
#include "NewsWindow/NewsWindowInstaller.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Device/Screen.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/PointerEventData.h"
#include "Scopes/ApplicationScene.h"
#include "Scopes/MainGameScope.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Common/ScrollRectProvider.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "UI/Window/FadeWindowView.h"
#include "UI/Window/WindowPresenter.h"
#include "VideoPlayer/VideoPlayer.h"

#include <array>
#include <gtest/gtest.h>

namespace Companion::ContentStatesTests {

namespace {

using Veltrane::StateType;

// The dock as its states see it: the real model under a view that only fades.
class TestDockView : public FadeWindowView {};
// Joins the real dock model to the fading view, so opening and closing the dock goes through the
// window service as it does for other windows.
class TestDockPresenter : public WindowPresenter<IDock, TestDockView> {};

// Builds the application scene and a container with the real installers on top of the server,
// client and repositories that ContentStack supplies. Derived tests act through the resolved
// machine, window service, dock and video player, then step frames until the wanted state is
// reached.
class ContentScene : public Testing::ContentStack {
protected:
    ContentScene() {
        // The screen size is global, so the destructor sets it back to 0 by 0 for the tests that
        // follow.
        Platform::Screen::SetSize(1080, 2400);
        // The feed opens together with home, and an empty list is enough for it. Tests that show a
        // news page pass the item's id in the state's payload and need no row to tap.
        Reply("/mobile/news", 200, "[]");
        MainWindowViewBuilder::Register(_catalogue);
        FeedWindowViewBuilder::Register(_catalogue);
        FAQViewBuilder::Register(_catalogue);
        FeatureWindowViewBuilder::Register(_catalogue);
        NewsContentWindowBuilder::Register(_catalogue);
        // Anchors from 0 to 1 stretch the dock over its parent, and the canvas group is what the
        // fade animates.
        _catalogue.RegisterView<TestDockView>([](Platform::GameObject& root) {
            root.SetName("TestDockView");
            auto& rect = root.AddComponent<Platform::RectTransform>();
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            auto& view = root.AddComponent<TestDockView>();
            view.SetAnimationCanvasGroup(&root.AddComponent<Platform::CanvasGroup>());
        });
        ApplicationScene::Build(_scene, COMPANION_ASSETS);
        // The scene's first root object has to carry the MainGameScope component, since the result
        // of GetComponent is used without a null check. The references taken here point into the
        // scene, so the scene must outlive the container that receives them.
        _sceneObjects = _scene.GetRootGameObjects().front()->GetComponent<MainGameScope>()->GetSceneObjects();
        // One key with one matching value: Goldreach is the only entry with a video path until a
        // test replaces this content.
        _mediaPaths->FromJson(nlohmann::json::parse(
            R"({"MediaPaths": {"m_keys": ["Goldreach"], "m_values": [{"Path": "videos/Goldreach.mp4"}]}})"));

        Platform::ContainerBuilder builder;
        builder.RegisterInstance<ILogger>(Logger());
        builder.RegisterInstance<IAssetsProvider>(_provider);
        builder.RegisterInstance<Client>(ClientPointer());
        builder.RegisterInstance<ITextureProvider>(textureProvider);
        builder.RegisterInstance<IPartnersService>(partners);
        builder.RegisterInstance<INewsRepository>(news);
        builder.RegisterInstance<IBrowser>(_browser);
        builder.RegisterInstance<IMainWindowConfig>(std::make_shared<MainWindowConfig>());
        builder.RegisterInstance<IMediaPathConfig>(_mediaPaths);
        MainWindowInstaller().Install(builder);
        FAQInstaller().Install(builder);
        FeatureWindowInstaller().Install(builder);
        // Takes the place of the dock's usual installer: the model is the real Dock, while the
        // presenter and view are the two test classes above.
        ContainerWindowExtensions::RegisterEntryPointWindow<IDock, Dock, TestDockPresenter, TestDockView>(
            &builder);
        builder.RegisterInstance<IChatParameters>(std::make_shared<ChatParameters>());
        ChatInstaller().Install(builder);
        NewsWindowInstaller().Install(builder);
        ApplicationUIInstaller().Install(builder);
        FeedInstaller().Install(builder);
        // Windows are created under the scene's own UI root, which is why the scene is built
        // before the container.
        ContainerWindowExtensions::RegisterWindowService(&builder, _sceneObjects.UIRoot.Get());
        builder.RegisterInstance(std::make_shared<ScrollRectProvider>(_sceneObjects.RootScrollRect))
            .As<IScrollRectProvider>();
        builder.Register<RootsRectProvider>(Platform::Lifetime::Singleton)
            .As<IRootsRectProvider>()
            .WithParameter("topWindowRoot", _sceneObjects.TopWindowRoot)
            .WithParameter("dockRoot", _sceneObjects.DockRoot)
            .WithParameter("overlayRoot", _sceneObjects.OverlayRoot);
        // The media player is a scene component, so it is passed as a shared pointer built on an
        // empty owner: it points at the component but never deletes it. The scene keeps ownership.
        builder.Register<VideoPlayer>(Platform::Lifetime::Singleton)
            .AsImplementedInterfaces<IVideoPlayer, Platform::IDisposable>()
            .WithParameter(std::shared_ptr<Platform::MediaPlayer>(std::shared_ptr<void>(),
                                                                  _sceneObjects.VideoPlayer.Get()));
        _scope = builder.Build();
        _machine = _scope->Resolve<IApplicationUI>();
        _windows = _scope->Resolve<IWindowService>();
        _dock = _scope->Resolve<IDock>();
        _video = _scope->Resolve<IVideoPlayer>();
    }
    ~ContentScene() override {
        // Disposal comes first, then two frames of zero length, so that work ended by the disposal
        // can finish while the scene, the loop and the server still exist.
        _scope->Dispose();
        Step(2, 0.0);
        Platform::Screen::SetSize(0, 0);
    }

    // Steps until the condition holds or the time runs out, and returns the condition's final
    // value. With the default 10 seconds it tries up to 600 frames.
    bool Until(const std::function<bool()>& condition, double seconds = 10) {
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) {
                return true;
            }
            Step();
            // After each normal frame come up to 50 steps of zero length. They give the loopback
            // server's answers a chance to arrive without moving animations and timers forward.
            for (int spin = 0; spin < 50 && !condition(); ++spin) {
                Step(1, 0.0);
            }
        }
        return condition();
    }
    // True only when the current request is for exactly this state type and the state has also
    // been entered. A request still waiting or in transition gives false.
    template <class TState> bool InState() const {
        const auto request = _machine->CurrentRequest();
        return request && request->GetStateType() == StateType::Of<TState>() && request->InState();
    }
    // Which windows are open: dock, home, feed, FAQ list, FAQ entry, feature, news.
    std::array<bool, 7> OpenWindows() const {
        return {_windows->IsOpen<IDock>(),       _windows->IsOpen<IMainWindow>(),
                _windows->IsOpen<IFeed>(),       _windows->IsOpen<IFAQ>(),
                _windows->IsOpen<IFAQContent>(), _windows->IsOpen<IFeatureWindow>(),
                _windows->IsOpen<INewsContent>()};
    }
    // Searches below the overlay root and takes the last match, or null if there is none. Callers
    // that use the result directly must first have waited for the window to open.
    template <class TView> TView* ViewOf() const {
        auto views = _sceneObjects.OverlayRoot->GetGameObject().GetComponentsInChildren<TView>();
        return views.empty() ? nullptr : views.back();
    }
    std::size_t Views(const char* name) const {
        std::size_t count = 0;
        const auto& overlay = _sceneObjects.OverlayRoot->GetGameObject();
        for (std::size_t index = 0; index < overlay.ChildCount(); ++index) {
            const Platform::GameObject& child = overlay.GetChild(index);
            // Destruction takes effect later than the request for it, so a view already marked for
            // destruction is left out. Only direct children of the overlay root are compared by
            // name.
            count += child.Name() == name && !child.IsDestroyRequested() ? 1 : 0;
        }
        return count;
    }
    std::size_t LogErrors(const std::string& text) const { return LogCount(Platform::LogType::Error, text); }

    // Members are initialised in the order they are declared: the scene manager before the scene
    // it creates, and the catalogue before the asset system and provider built on it. Destruction
    // runs the other way, so the container goes before the scene its objects refer to.
    Platform::TweenRunner _runner{Loop()};
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Application");
    Platform::AssetCatalogue _catalogue{COMPANION_ASSETS};
    std::shared_ptr<Platform::AssetSystem> _system =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<IAssetsProvider> _provider = std::make_shared<AssetsProvider>(_system);
    std::shared_ptr<MediaPathConfig> _mediaPaths = std::make_shared<MediaPathConfig>();
    std::shared_ptr<Testing::RecordingBrowser> _browser = std::make_shared<Testing::RecordingBrowser>();
    MainGameScope::SceneObjects _sceneObjects;
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<IApplicationUI> _machine;
    std::shared_ptr<IWindowService> _windows;
    std::shared_ptr<IDock> _dock;
    std::shared_ptr<IVideoPlayer> _video;
};

// One step of a scenario and where the machine rests after it.
struct Scene {
    const char* Name;
    std::function<void()> Act;
    // The step counts as reached only when both this state and the exact set of open windows
    // match.
    StateType State;
    std::array<bool, 7> Open;
};

// Plays scenarios made of Scene steps. State carries over between steps and between Run calls in
// one test, so a later Run continues from the page where the earlier one stopped.
class ContentStates : public ContentScene {
protected:
    // Performs each step, waits for its state and windows, then checks that the result is stable.
    // A failed wait leaves this Run call and skips its remaining steps, while the calling test
    // body goes on.
    void Run(const std::vector<Scene>& steps) {
        for (const Scene& step : steps) {
            SCOPED_TRACE(step.Name);
            step.Act();
            // State and windows are tested together, because the machine can be in the new state
            // while a window is still opening or closing.
            ASSERT_TRUE(Until([&] {
                const auto request = _machine->CurrentRequest();
                return request && request->GetStateType() == step.State && request->InState() &&
                       OpenWindows() == step.Open;
            })) << "state "
                << (_machine->CurrentRequest() ? _machine->CurrentRequest()->GetStateType().Name() : "none");
            // The condition is always false, so this simply lets half a second pass: 30 frames,
            // each followed by 50 zero-length steps. A window that opens or closes late then shows
            // up in the check below.
            Until([] { return false; }, 0.5);
            EXPECT_EQ(OpenWindows(), step.Open);
        }
        // Counts over the whole capture, so a state failure in an earlier Run of the same test is
        // seen here too.
        EXPECT_EQ(LogErrors("Error during FSM execution"), 0U);
    }

    void Press(Platform::Button& button) {
        Platform::PointerEventData click;
        button.OnPointerClick(click);
    }
    // What the home tab does on its FAQ, feature and news routes: close the
    // dock and ask for the page (forced here, in place of the home visit's
    // own end).
    template <class TState, class... TPayload> void Leave(TPayload... payload) {
        // The close is started but not awaited, so the transition below is requested while the
        // dock may still be fading out.
        Platform::Task<> closing = _windows->CloseAsync<IDock>();
        // The last argument is the force flag. For a state without a payload the pack is empty and
        // the call is just RequestTransition with true.
        _machine->RequestTransition<TState>(payload..., true);
    }
    std::shared_ptr<IFAQ> Faq() const { return _scope->Resolve<IFAQ>(); }

    const StateType _home = StateType::Of<MainWindowState>();
    const StateType _faqList = StateType::Of<FAQWindowState>();
    const StateType _faqEntry = StateType::Of<FAQCategoryState>();
    const StateType _feature = StateType::Of<FeatureState>();
    const StateType _news = StateType::Of<NewsWindowState>();
};

// These follow the order used by OpenWindows. Home and feed stay open under every content page,
// only the dock closes, and an FAQ entry lies over the list, so FaqEntry has both FAQ flags set.
constexpr std::array<bool, 7> HomeTab{true, true, true, false, false, false, false};
constexpr std::array<bool, 7> FaqList{false, true, true, true, false, false, false};
constexpr std::array<bool, 7> FaqEntry{false, true, true, true, true, false, false};
constexpr std::array<bool, 7> FeaturePage{false, true, true, false, false, true, false};
constexpr std::array<bool, 7> NewsPage{false, true, true, false, false, false, true};

// Going back from an entry must return to a list that still works, which is why a second entry is
// opened after the first one is closed.
TEST_F(ContentStates, FaqListEntryAndBackThenCloseToHome) {
    const FAQInfo second = FAQViewBuilder::Entries()[1];
    Run({
        {"home", [&] { _machine->RequestTransition<MainWindowState>(); }, _home, HomeTab},
        {"FAQ button", [&] { Leave<FAQWindowState>(); }, _faqList, FaqList},
        {"an entry", [&] { Faq()->OpenFAQContent(second); }, _faqEntry, FaqEntry},
        {"back",
         [&] {
             // Takes the first button found in the entry's view, which acts as its back button.
             // The view is looked up when the step runs, not when the table is built, since it
             // does not exist until then.
             Press(*ViewOf<FAQContentView>()->GetGameObject().GetComponentInChildren<Platform::Button>());
         },
         _faqList, FaqList},
        {"the list still answers", [&] { Faq()->OpenFAQContent(FAQViewBuilder::Entries()[2]); }, _faqEntry,
         FaqEntry},
        {"back again",
         [&] {
             Press(*ViewOf<FAQContentView>()->GetGameObject().GetComponentInChildren<Platform::Button>());
         },
         _faqList, FaqList},
        {"close", [&] { Faq()->OpenCategory(EDockCategory::Home); }, _home, HomeTab},
    });
    // Going home must remove the views themselves, not just report their windows as closed.
    EXPECT_EQ(Views("FAQView"), 0U);
    EXPECT_EQ(Views("FAQContentView"), 0U);
    EXPECT_EQ(LogErrors("faq"), 0U);
}

TEST_F(ContentStates, AnEntryShowsItsTextsAndADockTapLeavesForTheTab) {
    Run({
        {"home", [&] { _machine->RequestTransition<MainWindowState>(); }, _home, HomeTab},
        {"FAQ button", [&] { Leave<FAQWindowState>(); }, _faqList, FaqList},
        {"first entry", [&] { Faq()->OpenFAQContent(FAQViewBuilder::Entries()[0]); }, _faqEntry, FaqEntry},
    });
    EXPECT_EQ(Views("FAQView"), 1U) << "the list stays under the entry, once";
    // While an FAQ page is showing, no dock tab is marked as active.
    EXPECT_EQ(_dock->ActiveCategory().Value(), EDockCategory::None);
    // Continues from the open entry. The second entry differs from the first, so the header check
    // below would notice a view that kept its old texts.
    Run({
        {"back",
         [&] {
             Press(*ViewOf<FAQContentView>()->GetGameObject().GetComponentInChildren<Platform::Button>());
         },
         _faqList, FaqList},
        {"second entry", [&] { Faq()->OpenFAQContent(FAQViewBuilder::Entries()[3]); }, _faqEntry, FaqEntry},
    });
    const auto texts = ViewOf<FAQContentView>()->GetGameObject().GetComponentsInChildren<Platform::Text>();
    bool headerShown = false;
    for (const Platform::Text* text : texts) {
        // Once a text matches, the flag stays true. The header may sit in any text component of
        // the view, so the test does not depend on the layout.
        headerShown = headerShown || text->GetText() == FAQViewBuilder::Entries()[3].Header;
    }
    EXPECT_TRUE(headerShown) << "the second entry's header";
    // The dock is closed here; a tap reaches the entry's wait all the same.
    Run({{"dock tap home", [&] { _dock->ChangeScreen(EDockCategory::Home); }, _home, HomeTab}});
    EXPECT_EQ(Views("FAQView"), 0U);
}

// Visits two feature types in one run: VR must leave the video player unprepared, and Promotion
// must start it. The VR check comes first, while nothing has prepared a video yet.
TEST_F(ContentStates, FeaturePagesPlayThePromotionVideoOnlyAndBackLandsHome) {
    Run({
        {"home", [&] { _machine->RequestTransition<MainWindowState>(); }, _home, HomeTab},
        {"VR feature", [&] { Leave<FeatureState>(FeatureState::Payload{EFeatureType::VR}); }, _feature,
         FeaturePage},
    });
    EXPECT_FALSE(_video->IsPrepared().Value()) << "no video for VR";
    Run({
        {"back", [&] { _scope->Resolve<IFeatureWindow>()->Back(); }, _home, HomeTab},
        {"promotion", [&] { Leave<FeatureState>(FeatureState::Payload{EFeatureType::Promotion}); }, _feature,
         FeaturePage},
    });
    // Reaching the feature page does not mean that playback has begun, so the test polls for it
    // separately.
    ASSERT_TRUE(Until([&] { return _video->MediaPlayer().IsPlaying(); }));
    Run({{"back", [&] { _scope->Resolve<IFeatureWindow>()->Back(); }, _home, HomeTab}});
    EXPECT_FALSE(_video->MediaPlayer().IsPlaying()) << "the video stops with the page";
    EXPECT_EQ(LogErrors("Exception while trying to play video"), 0U);
}

TEST_F(ContentStates, AMissingPromotionVideoIsLoggedAndThePageStillOpens) {
    // The container holds this same object, so replacing its content now removes the Goldreach
    // entry that the constructor loaded, even though the container is already built.
    _mediaPaths->FromJson(nlohmann::json::parse(R"({"MediaPaths": {"m_keys": [], "m_values": []}})"));
    Run({
        {"home", [&] { _machine->RequestTransition<MainWindowState>(); }, _home, HomeTab},
        {"promotion", [&] { Leave<FeatureState>(FeatureState::Payload{EFeatureType::Promotion}); }, _feature,
         FeaturePage},
    });
    // Run has already shown that the page opened and that the machine logged no failure, so the
    // missing video costs exactly one logged error and nothing more.
    EXPECT_EQ(LogErrors("Exception while trying to play video"), 1U);
}

TEST_F(ContentStates, ANewsPageLoadsOverHomeAndBackGoesBack) {
    // The reply is in place before the page is requested. Its id equals the payload's 9, which the
    // test later uses to recognise the loaded content.
    Reply("/mobile/news/9", 200,
          nlohmann::json{{"id", 9},
                         {"title", "Grand opening"},
                         {"description", "d"},
                         {"image_url", nullptr},
                         {"created_at", "2024-03-05T10:00:00Z"},
                         {"text", "Doors open at nine."},
                         {"type", "app-news"}}
              .dump());
    Run({
        {"home", [&] { _machine->RequestTransition<MainWindowState>(); }, _home, HomeTab},
        {"a feed item", [&] { Leave<NewsWindowState>(NewsWindowState::Payload{9}); }, _news, NewsPage},
    });
    // The window opens before its item has loaded, so the content is awaited on its own after the
    // page is reached.
    ASSERT_TRUE(Until([&] { return _scope->Resolve<INewsContent>()->Content().Value().Id == 9; }));
    Run({{"back", [&] { _scope->Resolve<INewsContent>()->OnBackButtonPressed(); }, _home, HomeTab}});
}

TEST_F(ContentStates, BackWhileTheNewsItemLoadsGoesBackAndAFailedItemCanBeLeft) {
    Reply("/mobile/news/5", 200, "{}");
    // Holds the answer for this path, which keeps the item loading for as long as the test needs
    // and makes the back press land in the middle of the load.
    Gate("/mobile/news/5");
    Run({
        {"home", [&] { _machine->RequestTransition<MainWindowState>(); }, _home, HomeTab},
        {"a feed item", [&] { Leave<NewsWindowState>(NewsWindowState::Payload{5}); }, _news, NewsPage},
        {"back while loading", [&] { _scope->Resolve<INewsContent>()->OnBackButtonPressed(); }, _home,
         HomeTab},
    });
    EXPECT_FALSE(_scope->Resolve<INewsContent>()->IsLoading().Value()) << "the load was cancelled";
    // Releases the held request once the page has been left, so it does not stay waiting at the
    // gate.
    Open("/mobile/news/5");

    // The second half uses another id and path, so the released answer for item 5 cannot be
    // mistaken for this failure.
    Reply("/mobile/news/6", 500, "");
    Run({
        {"a failing item", [&] { Leave<NewsWindowState>(NewsWindowState::Payload{6}); }, _news, NewsPage},
    });
    // A failed load keeps the news page open in a failed look, which is a property of the window
    // and not a change of state, so it is polled here.
    ASSERT_TRUE(Until([&] { return _scope->Resolve<INewsContent>()->IsFailed().Value(); }));
    // The failure is reported as one warning. It never reaches the machine as an error, which Run
    // checks as well.
    EXPECT_EQ(LogCount(Platform::LogType::Warning, "Cannot load news content"), 1U);
    Run({{"back from the failed look", [&] { _scope->Resolve<INewsContent>()->OnBackButtonPressed(); }, _home,
          HomeTab}});
}

} // namespace

} // namespace Companion::ContentStatesTests

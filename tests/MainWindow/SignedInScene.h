/*
 * Runs the application's main scope frame by frame under a test's control. The constructor
 * registers the view builders and builds the scene objects; a derived test then prepares the
 * server's answers, signs in and calls BuildScope, which joins the installers, the scene objects
 * and the test doubles in one container. After that the test sends requests to the machine and
 * calls Until, which steps frames until a condition holds. The bonuses, casino and page doubles
 * belong to the fixture and are handed to the container, so a test can change or read them while
 * the application code uses them.
 */
#pragma once

// The signed-in scene for tests: the application's scene objects (root
// scroll, window containers), a scope with the real window service, home,
// feed and chat windows, tab states and dock model, over the loopback API of
// HomeFixture. The dock, bonuses and casinos show test views here; their
// models are the real dock's and small stand-ins for the two content tabs.
// Links open in a browser whose pages the test closes.

#include "ApplicationUI/ApplicationUIInstaller.h"
#include "ApplicationUI/IApplicationUI.h"
#include "BonusesWindow/IBonusesWindow.h"
#include "CasinoWindow/ICasino.h"
#include "Chat/ChatInstaller.h"
#include "Chat/Views/ChatViewBuilder.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Db/MainWindowConfig/Impl/MainWindowConfig.h"
#include "Db/MediaPathConfig/Impl/MediaPathConfig.h"
#include "Dock/Dock.h"
#include "FAQWindow/FAQInstaller.h"
#include "FAQWindow/FAQViewBuilder.h"
#include "FeatureWindow/FeatureWindowInstaller.h"
#include "FeatureWindow/FeatureWindowViewBuilder.h"
#include "FeedWindow/FeedInstaller.h"
#include "FeedWindow/FeedWindowViewBuilder.h"
#include "MainWindow/HomeFixture.h"
#include "MainWindow/MainWindowInstaller.h"
#include "MainWindow/MainWindowViewBuilder.h"
#include "NewsWindow/NewsContentWindowBuilder.h"
#include "NewsWindow/NewsWindowInstaller.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Async/ThreadPool.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Device/Screen.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Scopes/ApplicationScene.h"
#include "Scopes/MainGameScope.h"
#include "Services/Browser/Browser.h"
#include "Services/News/NewsRepository.h"
#include "UI/Common/FastScrollRect.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Common/ScrollRectProvider.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "UI/Window/FadeWindowView.h"
#include "UI/Window/WindowPresenter.h"
#include "VideoPlayer/VideoPlayer.h"
#include "WebView/IWebView.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace HomeTesting {

// Pages of the in-app browser: each stays open until the test closes it.
class TestPages {
public:
    // Shared by the list and the view, so a test can still read the address after the browser has
    // dropped its view.
    struct Page {
        std::string Url;
        Platform::TaskCompletionSource<> Closed;
    };

    // The returned function captures this object, so TestPages must outlive whatever holds the
    // factory. A page is recorded when its view is created, before ShowAsync is called, so Pages
    // counts the views handed out. A missing address throws, while an empty one would be recorded
    // like any other.
    Companion::WebViewFactory Factory() {
        return [this](std::optional<std::string> url) -> std::shared_ptr<Companion::IWebView> {
            if (!url) {
                throw Platform::ArgumentNullException("url");
            }
            auto page = std::make_shared<Page>();
            page->Url = *url;
            _pages.push_back(page);
            return std::make_shared<View>(page);
        };
    }
    const std::vector<std::shared_ptr<Page>>& Pages() const { return _pages; }
    // Completes pages without removing them, so earlier indices stay valid. The Try form matters
    // because a page may already be closed or cancelled: the fixture's destructor calls this again
    // after a test has done so.
    void CloseAll() {
        for (const auto& page : _pages) {
            page->Closed.TrySetResult();
        }
    }

private:
    class View final : public Companion::IWebView {
    public:
        explicit View(std::shared_ptr<Page> page) : _page(std::move(page)) {}
        Platform::Task<> ShowAsync(Platform::CancellationToken token) override { return Wait(_page, token); }
        // Ends the page as cancelled rather than closed, unless it has already ended.
        void Dispose() override { _page->Closed.TrySetCanceled(); }

    private:
        // Static, with the page taken by value, so the coroutine's own frame keeps the page alive
        // even if the View is destroyed during the wait.
        static Platform::Task<> Wait(std::shared_ptr<Page> page, Platform::CancellationToken token) {
            // Gives the token a task of its own to race against the page's closing. The callback
            // holds a copy of this source, so the wait relies on copies sharing one task.
            Platform::TaskCompletionSource<> cancelled;
            Platform::CancellationTokenRegistration registration =
                token.Register([cancelled]() mutable { cancelled.TrySetCanceled(); });
            Platform::Task<> closed = page->Closed.Task();
            Platform::Task<> stop = cancelled.Task();
            Platform::Task<int> first = Platform::WhenAny(closed, stop);
            co_await first;
            // Removes the callback from the token, which may live much longer than this page.
            registration.Dispose();
            // The race alone does not say how the wait should end. With the token cancelled the
            // caller gets a cancellation, even if the page closed in the same moment; otherwise
            // the task completes normally.
            token.ThrowIfCancellationRequested();
        }
        std::shared_ptr<Page> _page;
    };

    std::vector<std::shared_ptr<Page>> _pages;
};

// A tab view that only fades.
class TestDockView : public Companion::FadeWindowView {};
// Pairs the test view with the real dock interface, so the dock model behind it can be the
// application's own.
class TestDockPresenter : public Companion::WindowPresenter<Companion::IDock, TestDockView> {};

// The bonuses tab as far as its state sees it: a load a test can make fail
// and the play button's stream.
class TestBonuses : public Companion::IBonusesWindow {
public:
    const Platform::ObservableList<Companion::BonusData>& Promocodes() const override { return _promocodes; }
    const Platform::ObservableList<std::string>& Filters() const override { return _filters; }
    Platform::Observable<Companion::EDockCategory> GoToChat() const override { return _goToChat; }
    Platform::ReadOnlyReactiveProperty<bool> IsInitialized() const override {
        return _initialized.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<bool> IsNoBonusActive() const override {
        return _noBonus.AsReadOnly();
    }
    // Emits during the call itself, so whoever listens to GoToChat reacts before this returns.
    void OnPlayButtonPressed() override { _goToChat.OnNext(Companion::EDockCategory::Chat); }
    void Filter(const std::string&) override {}
    // Counts the call before deciding its outcome, so failed loads are in Loads too. A failure
    // comes back as a faulted task instead of being thrown at the call. Either way the task is
    // already finished on return, and the token is not looked at.
    Platform::Task<> LoadBonuses(Platform::CancellationToken) override {
        ++Loads;
        if (FailLoads) {
            return Platform::Task<>::FromException(
                std::make_exception_ptr(Platform::InvalidOperationException("promo codes failed")));
        }
        _initialized.SetValue(true);
        return Platform::Task<>::CompletedTask();
    }
    // Only counts: IsInitialized stays true after a clear once a load has succeeded.
    void ClearAll() override { ++Clears; }

    // Read at each load, so a test can let one fail and the next succeed.
    bool FailLoads = false;
    int Loads = 0;
    int Clears = 0;

private:
    Platform::ObservableList<Companion::BonusData> _promocodes;
    Platform::ObservableList<std::string> _filters;
    Platform::Subject<Companion::EDockCategory> _goToChat;
    Platform::ReactiveProperty<bool> _initialized{false};
    // Stays true for the whole test, in keeping with the promo code list, which nothing here
    // fills.
    Platform::ReactiveProperty<bool> _noBonus{true};
};
class TestBonusesView : public Companion::FadeWindowView {};
class TestBonusesPresenter : public Companion::WindowPresenter<Companion::IBonusesWindow, TestBonusesView> {};

class TestCasino : public Companion::ICasino {
public:
    const Platform::ObservableList<Companion::CasinoItemData>& CasinoItems() const override { return _items; }
    void Initialize() override { ++Initializations; }
    // Reports success at once without opening anything, so no page from the casino tab shows up in
    // the test's page list.
    Platform::Task<> OpenLink(std::string, Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    int Initializations = 0;

private:
    Platform::ObservableList<Companion::CasinoItemData> _items;
};
class TestCasinoView : public Companion::FadeWindowView {};
class TestCasinoPresenter : public Companion::WindowPresenter<Companion::ICasino, TestCasinoView> {};

// Anchors from 0 to 1 with a zero size delta make the root fill its parent at whatever size that
// has. The view needs the canvas group handed over here, since that is what its fade animates.
inline void BuildFadeOnly(Platform::GameObject& root, Companion::FadeWindowView& view) {
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    view.SetAnimationCanvasGroup(&root.AddComponent<Platform::CanvasGroup>());
}

class SignedInScene : public HomeFixture {
protected:
    SignedInScene() {
        // Fixes the portrait size before anything is built, so layout does not depend on the
        // machine running the test. The value is global, hence the reset in the destructor.
        Platform::Screen::SetSize(1080, 2400);
        Companion::MainWindowViewBuilder::Register(_catalogue);
        Companion::FeedWindowViewBuilder::Register(_catalogue);
        Companion::ChatViewBuilder::Register(_catalogue);
        Companion::FAQViewBuilder::Register(_catalogue);
        Companion::FeatureWindowViewBuilder::Register(_catalogue);
        Companion::NewsContentWindowBuilder::Register(_catalogue);
        // The test views go into the same catalogue as the real ones, so windows using them are
        // created along the same path. The view component is added before BuildFadeOnly runs,
        // because that function needs a reference to it.
        _catalogue.RegisterView<TestDockView>([](Platform::GameObject& root) {
            root.SetName("TestDockView");
            BuildFadeOnly(root, root.AddComponent<TestDockView>());
        });
        _catalogue.RegisterView<TestBonusesView>([](Platform::GameObject& root) {
            root.SetName("TestBonusesView");
            BuildFadeOnly(root, root.AddComponent<TestBonusesView>());
        });
        _catalogue.RegisterView<TestCasinoView>([](Platform::GameObject& root) {
            root.SetName("TestCasinoView");
            BuildFadeOnly(root, root.AddComponent<TestCasinoView>());
        });
        // The lookup below relies on the first root object of the built scene carrying the
        // MainGameScope component. The scene objects it returns must be there before BuildScope,
        // which registers several of them.
        Companion::ApplicationScene::Build(_scene, _folder.Path());
        _sceneObjects =
            _scene.GetRootGameObjects().front()->GetComponent<Companion::MainGameScope>()->GetSceneObjects();
        _home.SetPartner(_home.Partner());
    }

    ~SignedInScene() override {
        // Pages are closed first so that code waiting on an open page can finish while its scope
        // still exists. The scope is missing if a test never called BuildScope. The two
        // zero-length frames then run what closing and disposing have posted, without moving time
        // forward.
        _pages.CloseAll();
        if (_scope) {
            _scope->Dispose();
        }
        Step(2, 0.0);
        Platform::Screen::SetSize(0, 0);
    }

    // Builds the scope; its machine starts at once and waits for a request.
    void BuildScope() {
        Platform::ContainerBuilder builder;
        // These instances are the fixture's own, so the container and the test work on the same
        // client, configuration and providers.
        builder.RegisterInstance<Companion::ILogger>(_logger);
        builder.RegisterInstance<Companion::IAssetsProvider>(_provider);
        builder.RegisterInstance<Companion::Client>(_client);
        builder.RegisterInstance<Companion::ITextureProvider>(_textureProvider);
        builder.RegisterInstance<Companion::IChatParameters>(std::make_shared<Companion::ChatParameters>());
        builder.RegisterInstance<Companion::IMainWindowConfig>(_mainWindowConfig);
        // The browser is the real one; only the web views it opens come from the test's pages.
        builder.RegisterInstance<Companion::IBrowser>(std::make_shared<Companion::Browser>(
            std::make_shared<Companion::WebViewFactory>(_pages.Factory()), _logger));
        builder.RegisterInstance<Companion::IMediaPathConfig>(std::make_shared<Companion::MediaPathConfig>());
        // The empty owner makes this a non-owning pointer: the player component belongs to the
        // scene, and dropping the last reference must not delete it.
        builder.RegisterInstance<Companion::IVideoPlayer>(
            std::make_shared<Companion::VideoPlayer>(std::shared_ptr<Platform::MediaPlayer>(
                std::shared_ptr<void>(), _sceneObjects.VideoPlayer.Get())));
        Companion::MainWindowInstaller().Install(builder);
        Companion::FAQInstaller().Install(builder);
        Companion::FeatureWindowInstaller().Install(builder);
        // The real dock model runs behind a view that only fades.
        Companion::ContainerWindowExtensions::RegisterEntryPointWindow<Companion::IDock, Companion::Dock,
                                                                       TestDockPresenter, TestDockView>(
            &builder);
        Companion::ChatInstaller().Install(builder);
        Companion::NewsWindowInstaller().Install(builder);
        Companion::ApplicationUIInstaller().Install(builder);
        // The factory returns the fixture's object instead of creating one, so Loads, Clears and
        // FailLoads in the test refer to the model the tab uses. The casino below works the same
        // way.
        Companion::ContainerWindowExtensions::RegisterWindow<Companion::IBonusesWindow, TestBonuses,
                                                             TestBonusesPresenter, TestBonusesView>(
            &builder, [this](Platform::IObjectResolver&) { return _bonuses; });
        Companion::ContainerWindowExtensions::RegisterWindow<Companion::ICasino, TestCasino,
                                                             TestCasinoPresenter, TestCasinoView>(
            &builder, [this](Platform::IObjectResolver&) { return _casino; });
        Companion::FeedInstaller().Install(builder);
        Companion::ContainerWindowExtensions::RegisterWindowService(&builder, _sceneObjects.UIRoot.Get());
        builder
            .RegisterInstance(std::make_shared<Companion::ScrollRectProvider>(_sceneObjects.RootScrollRect))
            .As<Companion::IScrollRectProvider>();
        builder.Register<Companion::RootsRectProvider>(Platform::Lifetime::Singleton)
            .As<Companion::IRootsRectProvider>()
            .WithParameter("topWindowRoot", _sceneObjects.TopWindowRoot)
            .WithParameter("dockRoot", _sceneObjects.DockRoot)
            .WithParameter("overlayRoot", _sceneObjects.OverlayRoot);
        builder.Register<Companion::NewsRepository>(Platform::Lifetime::Singleton)
            .AsImplementedInterfaces<Companion::INewsRepository>();
        _scope = builder.Build();
        // These three are null until here, so requests and InState need BuildScope to have run.
        _machine = _scope->Resolve<Companion::IApplicationUI>();
        _windows = _scope->Resolve<Companion::IWindowService>();
        _dock = _scope->Resolve<Companion::IDock>();
    }

    // Runs frames of 1/60 s until `condition` holds, at most `seconds` of
    // them. Before each frame the work on other threads (exchanges, their
    // posted outcomes, thread-pool jobs) lands, so what happens by a given
    // frame does not depend on how busy the machine is.
    bool Until(const std::function<bool()>& condition, double seconds = 10) {
        // Counts simulated frames, not wall-clock time: the default of 10 allows 600 frames and
        // 0.2 allows 12. Less than 1/60 rounds down to none, which leaves only the settling and
        // the final check.
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            Settle(condition);
            // Tested before the step, so a condition that already holds uses up no frame time.
            if (condition()) {
                return true;
            }
            Step();
        }
        // The loop tests before it steps, so the effect of the last frame still has to be settled
        // and checked here.
        Settle(condition);
        return condition();
    }

    // Zero-length frames until no outside work has been in flight for a few
    // of them, or `condition` holds. The cap only stops a test that waits
    // for an exchange nothing will answer.
    void Settle(const std::function<bool()>& condition) {
        // Needs three quiet frames in a row, since a landed outcome may start new work: after two
        // quiet frames a busy one sets the count back to 0 and three more are needed.
        for (int spin = 0, idleFrames = 0; spin < 2'000'000 && idleFrames < 3 && !condition(); ++spin) {
            const bool idle = OutsideWorkIdle();
            // Zero length runs posted work without advancing animations or timers. Idleness is
            // sampled on both sides of the step, because the step itself can start an exchange or
            // a job.
            Step(1, 0.0);
            idleFrames = idle && OutsideWorkIdle() ? idleFrames + 1 : 0;
            // Gives the worker threads a chance to run instead of spinning against them.
            std::this_thread::yield();
        }
    }
    static bool OutsideWorkIdle() {
        // Both counters are process-wide, so work started outside this fixture also delays
        // settling.
        return Platform::HttpTransport::RunningExchanges() == 0 &&
               Platform::ThreadPool::Shared().BusyJobs() == 0;
    }

    // True only when the latest request is for TState and that request reports being in its state.
    // It is false before the first request and while a different state was the last one asked for.
    template <class TState> bool InState() const {
        const auto request = _machine->CurrentRequest();
        return request && request->GetStateType() == Companion::Veltrane::StateType::Of<TState>() &&
               request->InState();
    }

    Platform::TweenRunner _runner{Loop()};
    Platform::SceneManager _scenes{Loop()};
    // A reference into _scenes, which therefore has to be declared, and so constructed, earlier.
    // The same order lets _system use _catalogue and _provider use _system.
    Platform::Scene& _scene = _scenes.CreateScene("Application");
    Platform::AssetCatalogue _catalogue{_folder.Path()};
    std::shared_ptr<Platform::AssetSystem> _system =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<Companion::IAssetsProvider> _provider =
        std::make_shared<Companion::AssetsProvider>(_system);
    std::shared_ptr<Companion::MainWindowConfig> _mainWindowConfig =
        std::make_shared<Companion::MainWindowConfig>();
    std::shared_ptr<TestBonuses> _bonuses = std::make_shared<TestBonuses>();
    std::shared_ptr<TestCasino> _casino = std::make_shared<TestCasino>();
    // Declared before _scope so that it is destroyed after it: the browser in the scope holds a
    // factory that points to this object.
    TestPages _pages;
    Companion::MainGameScope::SceneObjects _sceneObjects;
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<Companion::IApplicationUI> _machine;
    std::shared_ptr<Companion::IWindowService> _windows;
    std::shared_ptr<Companion::IDock> _dock;
};

} // namespace HomeTesting

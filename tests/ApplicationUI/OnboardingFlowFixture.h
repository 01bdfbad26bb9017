/*
 * Assembles the onboarding user interface in memory so a test can press buttons and watch what
 * follows. The constructor registers the view builders, and BuildScope, which a derived class must
 * call before using the machine or the windows, fills the container and resolves both. A test then
 * requests a state, runs frames through Until, finds the resulting view under its root and clicks
 * it. The scripts stay reachable as members, so outcomes can be set and calls counted while the
 * container sees their interfaces.
 */
#pragma once

// The tutorial and loading-screen road over the real user-interface
// machine, its states, the real window service, window models, presenters
// and views (built from their asset builders), the real dock and the real
// API client against the loopback server; the signed-in services the
// loading screen starts are scripts. Time is the manual clock.

#include "ApplicationUI/ApplicationUIInstaller.h"
#include "ApplicationUI/IApplicationUI.h"
#include "ApplicationUI/OnboardingDoubles.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Db/TutorialConfig/Impl/TutorialConfig.h"
#include "Dock/DockInstaller.h"
#include "Dock/DockView.h"
#include "Dock/DockViewBuilder.h"
#include "Dock/IDock.h"
#include "Dock/UnreadCountSource.h"
#include "LoadingScreen/ILoadingScreen.h"
#include "LoadingScreen/LoadingScreenInstaller.h"
#include "LoadingScreen/LoadingScreenView.h"
#include "LoadingScreen/LoadingScreenViewBuilder.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PointerEventData.h"
#include "Server/ApiServerFixture.h"
#include "Support/TempDir.h"
#include "TutorialWindows/TutorialWindow/ITutorialWindowModel.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowInstaller.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowView.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowViewBuilder.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/IVRRegistrationTutorial.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialInstaller.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialView.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialViewBuilder.h"
#include "TutorialWindows/WelcomeTutorialWindow/IWelcomeTutorial.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialInstaller.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialView.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialViewBuilder.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "Utils/SavePath.h"
#include "VideoPlayer/VideoPlayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Testing {

// Calls the button's click handler directly, so no pointer position or hit test is involved, and a
// button that refuses presses still gets the call. The null assertion returns from this helper
// alone: the test records a fatal failure but its next line still runs.
inline void Click(Platform::Button* button) {
    ASSERT_NE(button, nullptr);
    Platform::PointerEventData click;
    button->OnPointerClick(click);
}

class OnboardingFlowFixture : public ApiServerFixture {
protected:
    OnboardingFlowFixture() {
        _logger->SetLogLevel(Companion::LogLevel::Information);
        // Members are initialised before this body, so the asset system already exists on the same
        // catalogue when the builders are added. They must be in place before a state asks for one
        // of these windows.
        Companion::WelcomeTutorialViewBuilder::Register(_catalogue);
        Companion::TutorialWindowViewBuilder::Register(_catalogue);
        Companion::VRRegistrationTutorialViewBuilder::Register(_catalogue);
        Companion::LoadingScreenViewBuilder::Register(_catalogue);
        Companion::DockViewBuilder::Register(_catalogue);
        _mediaPlayer.SetFolders(COMPANION_ASSETS, _folder.Path());
        // Three steps keep the road short: two presses bring the counter to 3/3 and the third
        // leaves the window. Tests that need another count set it before requesting the steps
        // state.
        _tutorialConfig->SetMaxTutorialSteps(3);
    }

    // The scope goes first, while the scenes, the player and the roots it points to are still
    // alive. The two frames let work set off by the disposal run before the members are destroyed.
    // A fixture whose BuildScope never ran has no scope and skips both.
    ~OnboardingFlowFixture() override {
        if (_scope) {
            _scope->Dispose();
            Step(2);
        }
    }

    void BuildScope() {
        // Scripts and the configuration are registered under their interfaces, yet the same
        // objects stay in the fixture. Changing a script's outcome after the scope is built
        // therefore still reaches the code under test.
        Platform::ContainerBuilder builder;
        builder.RegisterInstance<Companion::ILogger>(_logger);
        builder.RegisterInstance<Companion::IAssetsProvider>(_provider);
        builder.RegisterInstance<Companion::IPreferences>(_preferences);
        builder.RegisterInstance(_client);
        builder.RegisterInstance<Companion::ITutorialConfig>(_tutorialConfig);
        builder.RegisterInstance<Companion::IMessagesRepository>(_unread);
        builder.RegisterInstance<Companion::IPartnersService>(_partners);
        builder.RegisterInstance<Companion::IFeed>(_feed);
        builder.RegisterInstance<Companion::IPushMessagingService>(_push);
        builder.RegisterInstance<Companion::IPermissionService>(_permissions);
        builder.RegisterInstance<Companion::IChatMessagesStream>(_stream);
        Companion::WelcomeTutorialInstaller().Install(builder);
        Companion::VRRegistrationTutorialInstaller().Install(builder);
        Companion::TutorialWindowInstaller().Install(builder);
        Companion::LoadingScreenInstaller().Install(builder);
        Companion::DockInstaller().Install(builder);
        Companion::ApplicationUIInstaller().Install(builder);
        Companion::ContainerWindowExtensions::RegisterWindowService(&builder, &_uiRoot.GetTransform());
        // The three roots are handed over by address and matched by parameter name, so the names
        // here must equal those the constructor registration expects. The scene keeps owning the
        // rectangles.
        builder.Register<Companion::RootsRectProvider>(Platform::Lifetime::Singleton)
            .As<Companion::IRootsRectProvider>()
            .WithParameter("topWindowRoot", Platform::Ref<Platform::RectTransform>(&_topWindowRoot))
            .WithParameter("dockRoot", Platform::Ref<Platform::RectTransform>(&_dockRoot))
            .WithParameter("overlayRoot", Platform::Ref<Platform::RectTransform>(&_overlayRoot));
        // The pointer is built with the aliasing constructor from an empty owner: it refers to the
        // player but counts no references and deletes nothing. The player belongs to its scene
        // object, so an owning pointer here would destroy it twice.
        builder.Register<Companion::VideoPlayer>(Platform::Lifetime::Singleton)
            .AsImplementedInterfaces<Companion::IVideoPlayer, Platform::IDisposable>()
            .WithParameter(std::shared_ptr<Platform::MediaPlayer>(std::shared_ptr<void>(), &_mediaPlayer));
        _scope = builder.Build();
        _machine = _scope->Resolve<Companion::IApplicationUI>();
        _windows = _scope->Resolve<Companion::IWindowService>();
    }

    // The short name of the state the machine runs now; empty before one.
    std::string Current() const {
        auto request = _machine->CurrentRequest();
        return request ? std::string(request->GetStateType().Name()) : std::string();
    }

    // Runs frames (at most ten seconds of them) until `condition` holds.
    bool Until(const std::function<bool()>& condition) { return StepUntil(condition, 600); }

    // Runs frames of the clock until `task` ends.
    template <class T> void Settle(const Platform::Task<T>& task) {
        // Waits for the end of the task and does not look at how it ended. A timeout ends this
        // helper, not the calling test.
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    }

    // Gives null while no such view is under the root, which tests use to check that a window has
    // closed. Look the view up again after running frames, since a pointer kept from before may
    // belong to a closed window.
    template <class TView> TView* ViewIn(Platform::RectTransform& root) const {
        return root.GetGameObject().GetComponentInChildren<TView>();
    }
    Companion::WelcomeTutorialView* Welcome() const {
        return ViewIn<Companion::WelcomeTutorialView>(_topWindowRoot);
    }
    Companion::TutorialWindowView* Steps() const {
        return ViewIn<Companion::TutorialWindowView>(_topWindowRoot);
    }
    Companion::VRRegistrationTutorialView* Headset() const {
        return ViewIn<Companion::VRRegistrationTutorialView>(_topWindowRoot);
    }
    Companion::LoadingScreenView* Loading() const {
        return ViewIn<Companion::LoadingScreenView>(_topWindowRoot);
    }
    Companion::DockView* DockBar() const { return ViewIn<Companion::DockView>(_dockRoot); }

    // Presses continue on the step window once its transition allows it.
    void ContinueStep() {
        // The null test must come first, as the window may not exist during the early frames. The
        // view is looked up afresh on each pass, and on a timeout nothing is pressed.
        ASSERT_TRUE(Until([&] {
            return Steps() != nullptr && Steps()->ContinueButton()->IsInteractable() &&
                   Steps()->IsActiveAndEnabled();
        }));
        Click(Steps()->ContinueButton());
    }

    // Counts log entries that contain the text, not occurrences: an entry naming it twice adds
    // one. The count covers everything since the log was last cleared, so tests that repeat a
    // round must clear it or expect a growing number.
    std::size_t Logged(const std::string& text) const {
        std::size_t count = 0;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            count += entry.Message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // A missing key reads as 0, so removing it is enough to make the tutorial count as not passed.
    bool TutorialPassed() const {
        return _preferences->GetInt(Companion::SavePath::TutorialPassedPath, 0) == 1;
    }

    Testing::TempDir _folder;
    // Declaration order matters from here on: the scene comes from the scene manager, the roots
    // hang under the scene's object, and the asset system takes the catalogue and the scenes.
    // Moving a member above one it uses would read an object not yet built.
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Application");
    Platform::GameObject& _uiRootObject = _scene.CreateGameObject("UIRoot");
    Platform::GameObject& _uiRoot = _uiRootObject;
    Platform::RectTransform& _topWindowRoot = Root("TopWindowRoot");
    Platform::RectTransform& _dockRoot = Root("DockRoot");
    Platform::RectTransform& _overlayRoot = Root("OverlayRoot");
    Platform::MediaPlayer& _mediaPlayer =
        _scene.CreateGameObject("VideoPlayer").AddComponent<Platform::MediaPlayer>();
    Platform::AssetCatalogue _catalogue{COMPANION_ASSETS};
    std::shared_ptr<Platform::AssetSystem> _system =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<Companion::IAssetsProvider> _provider =
        std::make_shared<Companion::AssetsProvider>(_system);
    std::shared_ptr<Companion::TutorialConfig> _tutorialConfig =
        std::make_shared<Companion::TutorialConfig>();
    std::shared_ptr<UnreadCountSource> _unread = std::make_shared<UnreadCountSource>();
    std::shared_ptr<ScriptedPartners> _partners = std::make_shared<ScriptedPartners>();
    std::shared_ptr<ScriptedFeed> _feed = std::make_shared<ScriptedFeed>();
    std::shared_ptr<CountingPush> _push = std::make_shared<CountingPush>();
    std::shared_ptr<CountingPermissions> _permissions = std::make_shared<CountingPermissions>();
    std::shared_ptr<CountingStream> _stream = std::make_shared<CountingStream>();
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<Companion::IApplicationUI> _machine;
    std::shared_ptr<Companion::IWindowService> _windows;

private:
    // Runs from member initialisers, so it may use nothing declared after the interface root.
    // Anchors at 0 and 1 with no size delta make the rectangle follow its parent's extent.
    Platform::RectTransform& Root(const char* name) {
        Platform::GameObject& object = _uiRoot.CreateChild(name);
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
};

} // namespace Testing

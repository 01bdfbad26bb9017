/*
 * Builds the application's project scope and the scene scope below it and checks what each can
 * resolve, who owns what and when it is disposed. Most tests go through Start, which registers the
 * scene, builds the project and steps until the application has loaded the scene and its scope is
 * available from the facade. Others stop between those steps to look at the state before the
 * hand-over, or build a scope by hand to control its registrations. The registration tables feed
 * one test that compares lookups in both scopes.
 */
#include "Application/ApplicationHarness.h"
#include "Application/IApplication.h"
#include "Application/IStabQRConfig.h"
#include "Application/Impls/States/AuthenticationState.h"
#include "Application/Impls/States/InitializationState.h"
#include "ApplicationUI/IApplicationUI.h"
#include "Chat/IChat.h"
#include "Chat/IChatMessagesStream.h"
#include "Chat/IMessagesRepository.h"
#include "Common/AssetsProvider/IAssetsProvider.h"
#include "Common/Preferences/IPreferences.h"
#include "Common/SceneLoader/ISceneLoader.h"
#include "Common/Sql/ISqlService.h"
#include "Db/ConfigurationLoader.h"
#include "Images/IImageCache.h"
#include "Images/IImageDecoder.h"
#include "Images/ImageDecoder.h"
#include "Logger/EngineLogger.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Scopes/ApplicationScene.h"
#include "Scopes/MainGameScope.h"
#include "Server/Client.h"
#include "Server/IHttpClient.h"
#include "Server/ISerializer.h"
#include "Server/IServer.h"
#include "Services/AppTransparencyService/IAppTransparencyService.h"
#include "Services/Browser/IBrowser.h"
#include "Services/News/INewsRepository.h"
#include "Services/PartnersService/IPartnersService.h"
#include "Services/PushMessaging/IPushMessagingService.h"
#include "Services/QRScanner/IQRScannerService.h"
#include "Services/QRScanner/QRCodeReader.h"
#include "Services/SettingsOpener/ISettingsOpener.h"
#include "TextureProvider/ITextureProvider.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Common/ScrollRectProvider.h"
#include "UI/Texture/ITextureConverter.h"
#include "UI/Window/IWindowService.h"
#include "VideoPlayer/IVideoPlayer.h"
#include "WebView/IWebView.h"

#include <gtest/gtest.h>

namespace Companion::ScopesTests {

using ApplicationTests::ApplicationHarness;

class Scopes : public ApplicationHarness {
protected:
    // Builds the scope and runs until the scene's scope is handed over.
    void Start() {
        // Has to come before the build, because building starts the application's states, and
        // these go on to load the scene from the catalogue.
        ApplicationScene::Register(Catalogue());
        _project = BuildProject();
        // A failed assertion leaves only this helper, not the calling test, so callers check
        // _scene for null before they use it.
        ASSERT_TRUE(StepUntilHandedOver());
        _scene = _project->Resolve<IApplicationUIScopeFacade>()->Scope();
    }

    // Strong references keep both scope objects alive after disposal, so tests can still ask them
    // IsDisposed.
    std::shared_ptr<Platform::LifetimeScope> _project;
    std::shared_ptr<Platform::LifetimeScope> _scene;
};

using Resolution = std::function<std::shared_ptr<void>(Platform::IObjectResolver&)>;

// Erases the type so that different services fit in one table. Two results from the same entry can
// still be compared, as both pointers come from the same T.
template <class T> Resolution ResolutionOf() {
    return [](Platform::IObjectResolver& resolver) { return std::shared_ptr<void>(resolver.Resolve<T>()); };
}

struct Registered {
    const char* Name;
    Resolution Resolve;
};

// Registered in the project scope. Each entry has to resolve there and give the same object
// through the scene scope.
const std::vector<Registered> ProjectRegistrations = {
    {"ILogger", ResolutionOf<ILogger>()},
    {"EngineLogger", ResolutionOf<EngineLogger>()},
    {"IApplication", ResolutionOf<IApplication>()},
    {"InitializationState", ResolutionOf<InitializationState>()},
    {"AuthenticationState", ResolutionOf<AuthenticationState>()},
    {"IAssetsProvider", ResolutionOf<IAssetsProvider>()},
    {"ISceneLoader", ResolutionOf<ISceneLoader>()},
    {"IPreferences", ResolutionOf<IPreferences>()},
    {"ISerializer", ResolutionOf<ISerializer>()},
    {"IHttpClient", ResolutionOf<IHttpClient>()},
    {"IServer", ResolutionOf<IServer>()},
    {"Client", ResolutionOf<Client>()},
    {"WebViewFactory", ResolutionOf<WebViewFactory>()},
    {"ISqlService", ResolutionOf<ISqlService>()},
    {"ITextureProvider", ResolutionOf<ITextureProvider>()},
    {"IImageDecoder", ResolutionOf<IImageDecoder>()},
    {"IImageCache", ResolutionOf<IImageCache>()},
    {"ITutorialConfig", ResolutionOf<ITutorialConfig>()},
    {"IGreetingsScreenParameters", ResolutionOf<IGreetingsScreenParameters>()},
    {"IScanParameters", ResolutionOf<IScanParameters>()},
    {"IMusicConfig", ResolutionOf<IMusicConfig>()},
    {"IMediaPathConfig", ResolutionOf<IMediaPathConfig>()},
    {"IMainWindowConfig", ResolutionOf<IMainWindowConfig>()},
    {"IGlassesParameters", ResolutionOf<IGlassesParameters>()},
    {"IChatParameters", ResolutionOf<IChatParameters>()},
    {"ICameraPermissionWindowConfig", ResolutionOf<ICameraPermissionWindowConfig>()},
    {"IApiClientConfiguration", ResolutionOf<IApiClientConfiguration>()},
    {"IStabQRConfig", ResolutionOf<IStabQRConfig>()},
    {"IPermissionService", ResolutionOf<IPermissionService>()},
    {"IBrowser", ResolutionOf<IBrowser>()},
    {"ISettingsOpener", ResolutionOf<ISettingsOpener>()},
    {"IPushMessagingService", ResolutionOf<IPushMessagingService>()},
    {"IApplicationUIScopeFacade", ResolutionOf<IApplicationUIScopeFacade>()},
    {"ITextureConverter", ResolutionOf<ITextureConverter>()},
    {"IAppTransparencyService", ResolutionOf<IAppTransparencyService>()},
    {"IPartnersService", ResolutionOf<IPartnersService>()},
};

// Known to the scene scope only; asking the project for one of these has to throw.
const std::vector<Registered> SceneRegistrations = {
    {"IApplicationUI", ResolutionOf<IApplicationUI>()},
    {"IWindowService", ResolutionOf<IWindowService>()},
    {"IVideoPlayer", ResolutionOf<IVideoPlayer>()},
    {"IQRScannerService", ResolutionOf<IQRScannerService>()},
    {"INewsRepository", ResolutionOf<INewsRepository>()},
    {"QRCodeReader", ResolutionOf<QRCodeReader>()},
    {"IChat", ResolutionOf<IChat>()},
    {"IMessagesRepository", ResolutionOf<IMessagesRepository>()},
    {"IChatMessagesStream", ResolutionOf<IChatMessagesStream>()},
    {"IScrollRectProvider", ResolutionOf<IScrollRectProvider>()},
    {"ScrollRectProvider", ResolutionOf<ScrollRectProvider>()},
    {"IRootsRectProvider", ResolutionOf<IRootsRectProvider>()},
};

TEST_F(Scopes, EveryRegistrationResolvesAndTheSceneSeesTheProjectsObjects) {
    Start();
    ASSERT_NE(_scene, nullptr);
    for (const Registered& registered : ProjectRegistrations) {
        SCOPED_TRACE(registered.Name);
        const std::shared_ptr<void> fromProject = registered.Resolve(*_project);
        EXPECT_NE(fromProject, nullptr);
        // Equality, not just a non-null result, shows that the scene scope hands on the project's
        // object instead of creating a second one.
        EXPECT_EQ(registered.Resolve(*_scene), fromProject);
    }
    for (const Registered& registered : SceneRegistrations) {
        SCOPED_TRACE(registered.Name);
        EXPECT_NE(registered.Resolve(*_scene), nullptr);
        // Two lookups with one result prove that the scope keeps a single instance.
        EXPECT_EQ(registered.Resolve(*_scene), registered.Resolve(*_scene));
        // Lookup goes from the scene up to the project and not down, so project services cannot
        // come to depend on objects that vanish with the scene.
        EXPECT_THROW(registered.Resolve(*_project), Platform::ContainerException);
    }
    // Catches problems that were logged during start-up or resolving without an exception.
    EXPECT_TRUE(Lines(Platform::LogType::Error).empty()) << AllLogText();
}

TEST_F(Scopes, ProvidersHandOutTheScenesRootScrollAndItsThreeContainersInOrder) {
    Start();
    ASSERT_NE(_scene, nullptr);
    // The scope component sits on the first root object of the active scene. Its serialized
    // objects are the reference against which the providers are compared.
    const MainGameScope::SceneObjects& objects = Platform::SceneManager::Current()
                                                     .ActiveScene()
                                                     ->GetRoot(0)
                                                     .GetComponent<MainGameScope>()
                                                     ->GetSceneObjects();

    auto scrollProvider = _scene->Resolve<IScrollRectProvider>();
    // The cast to void compares plain addresses. That works while the interface is at the start of
    // ScrollRectProvider; another base class placed before it would shift the pointer and fail
    // this check for the same object.
    EXPECT_EQ(std::static_pointer_cast<void>(scrollProvider),
              std::static_pointer_cast<void>(_scene->Resolve<ScrollRectProvider>()));
    // Stops the test here, since the pointer is dereferenced below and two nulls would also pass
    // as equal.
    ASSERT_NE(scrollProvider->ScrollRect(), nullptr);
    EXPECT_EQ(scrollProvider->ScrollRect(), objects.RootScrollRect.Get());
    // It scrolls the root the windows without a container open under.
    EXPECT_EQ(scrollProvider->ScrollRect()->Content(), objects.UIRoot.Get());

    auto roots = _scene->Resolve<IRootsRectProvider>();
    ASSERT_NE(roots->TopWindowRoot(), nullptr);
    EXPECT_EQ(roots->TopWindowRoot(), objects.TopWindowRoot.Get());
    EXPECT_EQ(roots->DockRoot(), objects.DockRoot.Get());
    EXPECT_EQ(roots->OverlayRoot(), objects.OverlayRoot.Get());
    // The names are checked as well as the pointers, because two fields swapped in the scene would
    // still match the providers.
    EXPECT_EQ(roots->TopWindowRoot()->GetGameObject().Name(), "TopWindowRoot");
    EXPECT_EQ(roots->DockRoot()->GetGameObject().Name(), "DockRoot");
    EXPECT_EQ(roots->OverlayRoot()->GetGameObject().Name(), "OverlayRoot");

    // The full-screen windows' container is one screen high, and with
    // nothing below it there is nothing to scroll.
    Step();
    const FastScrollRect& scroll = *scrollProvider->ScrollRect();
    // Without this, a layout that never ran could satisfy the equalities below with zero on both
    // sides.
    EXPECT_GT(scroll.ViewportSize(), 0);
    EXPECT_FLOAT_EQ(roots->TopWindowRoot()->GetRect().Height, scroll.ViewportSize());
    EXPECT_FLOAT_EQ(roots->TopWindowRoot()->GetRect().Width, roots->DockRoot()->GetRect().Width);
    EXPECT_FLOAT_EQ(scroll.VirtualScrollableArea(), 0);
}

TEST_F(Scopes, SceneScopeWithoutARootScrollViewFailsToBuild) {
    // An empty parent is enough, as the null argument is reported before anything from the parent
    // is missed.
    auto parent = Platform::ContainerBuilder().Build();
    Platform::GameObject& root =
        Platform::SceneManager::Current().CreateScene("Bare").CreateGameObject("Root");
    auto& scope = root.AddComponent<MainGameScope>();
    // A plain try block is used because the parameter name has to be read from the exception;
    // without a throw the test fails explicitly.
    try {
        scope.BuildScope(*parent);
        ADD_FAILURE() << "built without a root scroll view";
    } catch (const Platform::ArgumentNullException& exception) {
        EXPECT_EQ(exception.ParamName(), "rootScrollRect");
    }
    // A failed build must not leave a half-made scope on the component.
    EXPECT_EQ(scope.Scope(), nullptr);
    parent->Dispose();
}

TEST_F(Scopes, DisposingTheProjectEndsItsOneNetworkThread) {
    Start();
    // Held weakly so that the test itself does not keep the transport alive; the temporary shared
    // pointer ends with this statement.
    std::weak_ptr<Platform::HttpTransport> transport = _project->Resolve<Platform::HttpTransport>();
    EXPECT_EQ(_scene->Resolve<Platform::HttpTransport>(), transport.lock());
    // The results are dropped on purpose. Creating both services first means that the expiry check
    // also covers any reference to the transport they keep.
    _project->Resolve<IPartnersService>();
    _scene->Resolve<INewsRepository>();
    _project->Dispose();
    // Disposing the parent reaches the child scope too, although the fixture still holds a pointer
    // to it.
    EXPECT_TRUE(_scene->IsDisposed());
    EXPECT_TRUE(transport.expired());
}

TEST_F(Scopes, TextureConverterRunsFromTheBuildAndStopsWithTheScope) {
    ApplicationScene::Register(Catalogue());
    _project = BuildProject();
    const std::shared_ptr<ITextureConverter> converter = _project->Resolve<ITextureConverter>();
    // Two pixels by one with four bytes each make the eight bytes of 255.
    const std::vector<std::uint8_t> png =
        ImageDecoder::EncodePng(ImageInfo(2, 1, std::vector<std::uint8_t>(8, 255)));
    const auto first = converter->CreateTextureFromBytesAsync(png);
    // Queued behind the first and expected to be unfinished after the 30 steps, so that disposal
    // has a pending request to end.
    const auto second = converter->CreateTextureFromBytesAsync(png);
    Step(30);
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << "initialised by the container";
    EXPECT_EQ(first.Result()->Width(), 2);
    _project->Dispose();
    Step();
    // A pending request has to end with a fault; if it stayed incomplete, whoever awaits it would
    // wait forever.
    EXPECT_TRUE(second.IsFaulted()) << "disposed with the scope";
}

TEST_F(Scopes, FacadeIsEmptyUntilTheSceneHasLoaded) {
    // Start is not used here because it only returns after the hand-over, and the test needs the
    // moment between build and loaded scene.
    ApplicationScene::Register(Catalogue());
    _project = BuildProject();
    auto facade = _project->Resolve<IApplicationUIScopeFacade>();
    EXPECT_EQ(facade->ApplicationUI(), nullptr);
    EXPECT_EQ(facade->Scope(), nullptr);
    ASSERT_TRUE(StepUntilHandedOver());
    EXPECT_NE(facade->Scope(), nullptr);
}

TEST_F(Scopes, UnloadingTheSceneDisposesItsScope) {
    Start();
    // Valid only until the scene is unloaded. After that the test goes through _scene, which
    // shares ownership of the scope.
    auto& owner = *Platform::SceneManager::Current().ActiveScene()->GetRoot(0).GetComponent<MainGameScope>();
    EXPECT_EQ(owner.Scope(), _scene);
    Platform::SceneManager::Current().UnloadScene(*Platform::SceneManager::Current().ActiveScene());
    EXPECT_TRUE(_scene->IsDisposed());
    Step(3);
    // Disposal goes from parent to child only, so the project has to survive the loss of its
    // scene.
    EXPECT_FALSE(_project->IsDisposed());
    EXPECT_TRUE(Lines(Platform::LogType::Error).empty()) << AllLogText();
}

// Records, when initialised, whether any state of the application machine
// has run yet (the first one sets the frame rate).
class InitialisationProbe final : public Platform::IInitializable {
public:
    // Shared by all probes, so that their order relative to each other is recorded too. It
    // outlives a test and has to be cleared before use.
    static inline std::vector<std::string> Journal;
    explicit InitialisationProbe(std::string name = "probe") : _name(std::move(name)) {}
    void Initialize() override {
        // A target frame rate of -1 means that nothing has set it yet, which serves as the sign
        // that no state has run.
        Journal.push_back(_name +
                          (Platform::TargetFrameRate() == -1 ? " before any state" : " after a state"));
    }

private:
    std::string _name;
};

TEST_F(Scopes, EveryInitialisationRunsBeforeTheFirstState) {
    ApplicationScene::Register(Catalogue());
    InitialisationProbe::Journal.clear();
    Settings();
    auto assetSystem = std::make_shared<Platform::AssetSystem>(Catalogue());
    // Put together by hand instead of with BuildProject, because the probes have to be registered
    // on the same builder around Configure.
    ProjectScope project({std::make_shared<Platform::Storage::PlayerSettings>(DataFolder()),
                          std::make_shared<Platform::Storage::ApplicationFocus>(), assetSystem},
                         ProjectScope::LoadConfigObjects({ConfigFolder()}));
    Platform::ContainerBuilder builder;
    // One probe goes in before the project's own registrations and one after them. If the state
    // machine started as soon as its own turn came, the last probe would read 60 and record "after
    // a state".
    builder.RegisterEntryPoint(
        [](Platform::IObjectResolver&) { return std::make_shared<InitialisationProbe>("first"); });
    project.Configure(builder);
    builder.RegisterEntryPoint(
        [](Platform::IObjectResolver&) { return std::make_shared<InitialisationProbe>("last"); });
    std::shared_ptr<Platform::LifetimeScope> scope = builder.Build();

    // The machine's loop starts inside the build and runs its first state at once.
    EXPECT_EQ(Platform::TargetFrameRate(), 60);
    EXPECT_EQ(InitialisationProbe::Journal,
              (std::vector<std::string>{"first before any state", "last before any state"}));
    scope->Dispose();
}

TEST_F(Scopes, MissingConfigurationAssetsWarnOnceAfterTheBuild) {
    struct Case {
        const char* Name;
        int Missing;
        // One warning is expected however many objects are missing: two empty ones give one, none
        // gives none.
        std::size_t ExpectedWarnings;
    };
    const Case cases[] = {{"NoneMissing", 0, 0}, {"TwoMissing", 2, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        std::vector<ConfigObject> configObjects = ProjectScope::LoadConfigObjects({ConfigFolder()});
        for (int index = 0; index < test.Missing; ++index) {
            // Empty objects go to the front, so the real ones are reached only if the installation
            // carries on past them.
            configObjects.insert(configObjects.begin(), ConfigObject());
        }
        // The captured log grows over the cases, so each case counts only the warnings added since
        // this point.
        const std::size_t before =
            Lines(Platform::LogType::Warning, "There is nullable install parameter").size();
        std::shared_ptr<Platform::LifetimeScope> project = BuildProject(std::move(configObjects));
        EXPECT_EQ(Lines(Platform::LogType::Warning, "There is nullable install parameter").size() - before,
                  test.ExpectedWarnings);
        // The remaining configuration must still be registered in spite of the warning.
        EXPECT_NE(project->Resolve<ITutorialConfig>(), nullptr);
        // Ends this project before the next pass builds another one in the same harness.
        DisposeProject();
    }
}

} // namespace Companion::ScopesTests

// Main-thread time of opening each window of the onboarding road and the
// dock: from the open call until the view is made, bound, laid out and its
// fade has begun (the fade itself is not counted), in the release build.

#include "Chat/IMessagesRepository.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Common/Preferences/IPreferences.h"
#include "Db/TutorialConfig/Impl/TutorialConfig.h"
#include "Dock/DockInstaller.h"
#include "Dock/DockViewBuilder.h"
#include "Dock/IDock.h"
#include "LoadingScreen/ILoadingScreen.h"
#include "LoadingScreen/LoadingScreenInstaller.h"
#include "LoadingScreen/LoadingScreenViewBuilder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"
#include "TutorialWindows/TutorialWindow/ITutorialWindowModel.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowInstaller.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowViewBuilder.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/IVRRegistrationTutorial.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialInstaller.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialViewBuilder.h"
#include "TutorialWindows/WelcomeTutorialWindow/IWelcomeTutorial.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialInstaller.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialViewBuilder.h"
#include "UI/Window/ContainerWindowExtensions.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Behaves as an empty store: lookups give back the caller's default and writes are dropped, so one
// run leaves nothing behind that could change what the next run opens.
class NoPreferences : public Companion::IPreferences {
public:
    bool Has(std::string_view) const override { return false; }
    void Remove(std::string_view) override {}
    void RemoveAll() override {}
    int GetInt(std::string_view, int defaultValue) const override { return defaultValue; }
    void SetInt(std::string_view, int) override {}
    float GetFloat(std::string_view, float defaultValue) const override { return defaultValue; }
    void SetFloat(std::string_view, float) override {}
    std::string GetString(std::string_view, std::string defaultValue) const override { return defaultValue; }
    void SetString(std::string_view, std::optional<std::string>) override {}
    void Save() override {}
};

// A loopback base address keeps requests built from this configuration on the local machine.
class LoopbackConfiguration : public Companion::IApiClientConfiguration {
public:
    Platform::Uri BaseUrl() const override { return Platform::Uri("http://127.0.0.1:9"); }
};

// The unread counter alone, for the dock.
class UnreadCounter final : public Companion::IMessagesRepository {
public:
    // Returns a reference to the member, so the repository must outlive whoever holds the list.
    // Nothing here adds to it, so it stays empty.
    const Platform::ObservableList<Companion::MessageData>& LoadedMessages() const override {
        return _messages;
    }
    Platform::Observable<int> UserSendedMessage() const override { return _sended; }
    // No method writes _count, so subscribers see an unread count of 0 throughout.
    Platform::ReadOnlyReactiveProperty<int> UnreadCount() const override { return _count.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<bool> ShouldShowLoading() const override {
        return _loading.AsReadOnly();
    }
    // This and the other asynchronous methods return tasks that are already complete, so a caller
    // awaiting them has no work to wait for.
    Platform::Task<> StartAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    Platform::Task<bool> TryLoadMoreAsync(Platform::CancellationToken) override {
        // The result is false on each call, so a caller is told that no further page was loaded.
        return Platform::Task<bool>::FromResult(false);
    }
    Platform::Task<> LoadMoreAfterReconnectAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    Platform::Task<> ReadMessagesAsync(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    Platform::Task<> AddToEnd(Companion::ChatMessageResponseSchema, Platform::CancellationToken,
                              bool) override {
        return Platform::Task<>::CompletedTask();
    }
    void LastSeenMessageUpdated(int) override {}

private:
    Platform::ObservableList<Companion::MessageData> _messages;
    Platform::Subject<int> _sended;
    Platform::ReactiveProperty<int> _count{0};
    Platform::ReactiveProperty<bool> _loading{false};
};

// Holds everything a window needs to open: loop, scene, canvas, assets and the container. The
// fields depend on their order, because members are constructed from top to bottom and destroyed
// in reverse. Scenes and Tweens take Loop, Scene comes from Scenes, Canvas from Scene, and Assets
// takes Catalogue and Scenes. Moving a field above one it uses would hand it an object that does
// not exist yet.
struct Stage {
    // Declared first, so it is in place before the other members are made and goes away after
    // them.
    Platform::LogCapture Log;
    Platform::PlayerLoop Loop;
    Platform::SceneManager Scenes{Loop};
    Platform::TweenRunner Tweens{Loop};
    Platform::Scene& Scene = Scenes.CreateScene("Application");
    Platform::GameObject& Canvas = Scene.CreateGameObject("Canvas");
    Platform::AssetCatalogue Catalogue{COMPANION_ASSETS};
    std::shared_ptr<Platform::AssetSystem> Assets =
        std::make_shared<Platform::AssetSystem>(Catalogue, Scenes);
    std::shared_ptr<Companion::EngineLogger> Logger = std::make_shared<Companion::EngineLogger>();
    // Scope and Windows stay null until the end of the constructor, when the container has been
    // built.
    std::shared_ptr<Platform::LifetimeScope> Scope;
    std::shared_ptr<Companion::IWindowService> Windows;

    Stage() {
        Canvas.AddComponent<Platform::Canvas>();
        // Information messages fall below this level, which keeps their cost out of the timings.
        Logger->SetLogLevel(Companion::LogLevel::Warning);
        // A window measured below needs two entries: its view builder registered in the catalogue
        // here, and its installer run on the container builder further down. A new window
        // benchmark has to add both.
        Companion::WelcomeTutorialViewBuilder::Register(Catalogue);
        Companion::TutorialWindowViewBuilder::Register(Catalogue);
        Companion::VRRegistrationTutorialViewBuilder::Register(Catalogue);
        Companion::LoadingScreenViewBuilder::Register(Catalogue);
        Companion::DockViewBuilder::Register(Catalogue);
        auto pool = std::make_shared<Companion::HttpRequestBuilderPool>();
        auto serializer = std::make_shared<Companion::JsonSerializer>();
        auto configuration = std::make_shared<LoopbackConfiguration>();
        // One transport is shared by the HTTP client and the Client object, and both also get the
        // same logger, pool or configuration instances where they need them.
        auto transport = std::make_shared<Platform::HttpTransport>();
        auto httpClient = std::make_shared<Companion::DefaultHttpClient>(Logger, transport);
        auto server = std::make_shared<Companion::Server>(pool, serializer, httpClient, configuration);
        auto client = std::make_shared<Companion::Client>(
            server, Logger, pool, std::make_shared<NoPreferences>(), serializer, configuration, transport);
        // Registrations are collected first and the scope is made from them in Build, so anything
        // the windows depend on has to be registered before that call.
        Platform::ContainerBuilder builder;
        builder.RegisterInstance<Companion::ILogger>(Logger);
        builder.RegisterInstance<Companion::IAssetsProvider>(
            std::make_shared<Companion::AssetsProvider>(Assets));
        builder.RegisterInstance(client);
        builder.RegisterInstance<Companion::ITutorialConfig>(std::make_shared<Companion::TutorialConfig>());
        builder.RegisterInstance<Companion::IMessagesRepository>(std::make_shared<UnreadCounter>());
        Companion::WelcomeTutorialInstaller().Install(builder);
        Companion::VRRegistrationTutorialInstaller().Install(builder);
        Companion::TutorialWindowInstaller().Install(builder);
        Companion::LoadingScreenInstaller().Install(builder);
        Companion::DockInstaller().Install(builder);
        // The window service is given the canvas's transform, so Canvas must already exist and has
        // to outlive the scope.
        Companion::ContainerWindowExtensions::RegisterWindowService(&builder, &Canvas.GetTransform());
        Scope = builder.Build();
        // Resolved once here, so the lookup of the service itself is not part of an opening's
        // time.
        Windows = Scope->Resolve<Companion::IWindowService>();
    }
    // A destructor's body runs before any member is destroyed, so the scope is disposed while the
    // loop, scenes and canvas are still alive.
    ~Stage() { Scope->Dispose(); }
};

// Opens and closes one window type over and over on a single Stage. The stage is built before the
// loop and so is not timed, but the library may call this function several times while it settles
// on an iteration count, and each call builds a new one. Later iterations reuse whatever the
// services keep between openings, so the mean is not that of a first opening alone.
template <class TWindow> void OpenWindow(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        Platform::Task<std::shared_ptr<TWindow>> opening = stage.Windows->OpenAsync<TWindow>();
        // The frame in which the view wakes, starts and is laid out; its
        // fade begins here.
        stage.Loop.RunFrame(0);
        benchmark::DoNotOptimize(opening);
        // Closing is left out of the measurement, but it has to happen in each iteration so that
        // the next one starts by opening the window again.
        state.PauseTiming();
        Platform::Task<> closing = stage.Windows->CloseAsync<TWindow>();
        // Closing needs time to pass in the loop, so these frames advance by 1/30 s, unlike the
        // zero-length frame above. The cap of 600 frames is 20 s of loop time, after which the
        // wait ends even if the task is still pending, so a stuck close cannot hang the run.
        for (int frame = 0; frame < 600 && !closing.IsCompleted(); ++frame) {
            stage.Loop.RunFrame(1.0 / 30);
        }
        state.ResumeTiming();
    }
}

// The explicit name replaces the template spelling in the results. Each registration runs with its
// own Stage, so the windows do not share a container.
BENCHMARK_TEMPLATE(OpenWindow, Companion::IWelcomeTutorial)
    ->Name("OpenWelcomeTutorial")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(OpenWindow, Companion::ITutorialWindowModel)
    ->Name("OpenStepTutorial")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(OpenWindow, Companion::IVRRegistrationTutorial)
    ->Name("OpenHeadsetActivation")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(OpenWindow, Companion::ILoadingScreen)
    ->Name("OpenLoadingScreen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(OpenWindow, Companion::IDock)->Name("OpenDock")->Unit(benchmark::kMicrosecond);

} // namespace

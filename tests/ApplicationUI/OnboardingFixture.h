#pragma once

// The onboarding's scene scope on the manual loop: the user-interface
// machine with its real states, the real window models, presenters and
// views (from their asset builders) under real window containers, the real
// QR scanner reading a synthetic camera, the real API client against a
// loopback server, real preferences in a temporary folder and the real
// settings opener, and the welcome tutorial that follows a new user's
// sign-in. Only the permission dialog, the video player and push messaging
// are stand-ins, scripted by the test; the loading screen's services are
// not here, so asking for it fails naming it.

#include "ApplicationUI/ApplicationUIInstaller.h"
#include "ApplicationUI/IApplicationUI.h"
#include "CameraPermissionWindow/CameraPermissionWindowInstaller.h"
#include "CameraPermissionWindow/CameraPermissionWindowViewBuilder.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Common/Preferences/StoredPreferences.h"
#include "Db/CameraPermissionWindowConfig/Impl/CameraPermissionWindowConfig.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Db/MusicConfig/Impl/MusicConfig.h"
#include "DeletePopupWindow/DeletePopupInstaller.h"
#include "Dock/UnreadCountSource.h"
#include "Db/GlassesParameters/Impl/GlassesParameters.h"
#include "Db/MediaPathConfig/Impl/MediaPathConfig.h"
#include "Db/ScanParameters/Impl/ScanParameters.h"
#include "Db/ScanScreenParameters/Impl/GreetingsScreenParameters.h"
#include "GlassesWindow/GlassesInstaller.h"
#include "GlassesWindow/GlassesViewBuilder.h"
#include "GreetingsWindow/GreetingsWindowInstaller.h"
#include "GreetingsWindow/GreetingsWindowViewBuilder.h"
#include "Logger/EngineLogger.h"
#include "MainPolicyWindow/MainPolicyViewBuilder.h"
#include "MainPolicyWindow/MainPolicyWindowInstaller.h"
#include "PermissionService/IPermissionService.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/ApplicationFocus.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "ScanWindow/ScanViewBuilder.h"
#include "ScanWindow/ScanWindowInstaller.h"
#include "Stab/MusicWindow/MusicWindowInstaller.h"
#include "Stab/PolicyWindow/PolicyWindowInstaller.h"
#include "Stab/StabChatWindow/StabChatWindowInstaller.h"
#include "Stab/StabDock/StabDockInstaller.h"
#include "Stab/StabDock/StabDockViewBuilder.h"
#include "Stab/StabMainWindow/StabMainViewBuilder.h"
#include "Stab/StabMainWindow/StabMainWindowInstaller.h"
#include "Stab/TaskCreatorWindow/StabTaskCreatorWindowInstaller.h"
#include "Stab/TaskWindow/StabTaskWindowInstaller.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"
#include "Services/Browser/IBrowser.h"
#include "Services/PushMessaging/IPushMessagingService.h"
#include "Services/QRScanner/QRCodeReader.h"
#include "Services/QRScanner/QRFrames.h"
#include "Services/QRScanner/QRScannerService.h"
#include "Services/SettingsOpener/SettingsOpener.h"
#include "Support/MemoryPreferences.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialInstaller.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialViewBuilder.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "Veltrane/StateType.h"
#include "VideoPlayer/IVideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Companion::OnboardingTests {

// The system dialog: answers when the test says so.
class ScriptedPermissions final : public IPermissionService {
public:
    // Answers every HasPermission query, whatever permission is named. A grant sets it, and no
    // other answer clears it.
    bool CameraHeld = false;
    int Requests = 0;

    Platform::Task<EPermissionStates>
    RequestPermissionAndroidAsync(std::string, Platform::CancellationToken token) override {
        ++Requests;
        _answer = Platform::TaskCompletionSource<EPermissionStates>();
        // The callback holds its own copy of this request's answer, so cancelling the token ends
        // this request even if _answer has since been replaced by a newer one. It is mutable
        // because a by-copy capture would otherwise be const.
        _registration = token.Register([answer = _answer]() mutable { answer.TrySetCanceled(); });
        return _answer.Task();
    }
    Platform::Task<EPermissionStates> RequestPermissionIOSAsync(std::string permission,
                                                                Platform::CancellationToken token) override {
        // Both platforms share one path, so Requests and Answer work the same whichever one the
        // code under test asks for.
        return RequestPermissionAndroidAsync(std::move(permission), std::move(token));
    }
    Platform::Task<> RequestNotificationPermission() override { return Platform::Task<>::CompletedTask(); }
    bool HasPermission(std::string_view) const override { return CameraHeld; }

    void Answer(EPermissionStates state) {
        if (state == EPermissionStates::Granted) {
            // Set before the task is completed, so code that resumes on the answer and checks
            // HasPermission already sees the grant.
            CameraHeld = true;
        }
        // Has no effect on a request that was already answered or cancelled.
        _answer.TrySetResult(state);
    }

private:
    Platform::TaskCompletionSource<EPermissionStates> _answer;
    Platform::CancellationTokenRegistration _registration;
};

// The in-app browser: records each page shown, which stays open until closed.
class RecordingBrowser final : public IBrowser {
public:
    std::vector<std::string> Opened;

    Platform::Task<> OpenLink(std::optional<std::string> url, Platform::CancellationToken token) override {
        // Recorded before anything can cancel the page, and also when the url is missing, so
        // Opened has one entry per call.
        Opened.push_back(url.value_or(""));
        _page = Platform::TaskCompletionSource<>();
        _registration = token.Register([page = _page]() mutable { page.TrySetCanceled(); });
        // The caller stays suspended until ClosePage completes the task or its token cancels it. A
        // newer OpenLink replaces _page, so ClosePage then reaches only the newest page.
        return _page.Task();
    }
    void ClosePage() { _page.TrySetResult(); }

private:
    Platform::TaskCompletionSource<> _page;
    Platform::CancellationTokenRegistration _registration;
};

// Records what is asked of the player without decoding anything. MediaPlayer still returns a real
// scene component, which views can use.
class RecordingVideoPlayer final : public IVideoPlayer {
public:
    // Keeps only a pointer, so the scene that owns the player must outlive this object.
    explicit RecordingVideoPlayer(Platform::MediaPlayer& player) : _player(&player) {}

    std::vector<std::string> Prepared;
    int Plays = 0;

    Platform::ReadOnlyReactiveProperty<bool> IsPrepared() const override { return _prepared; }
    Platform::MediaPlayer& MediaPlayer() const override { return *_player; }
    Platform::Task<> PrepareVideo(MediaPath videoPath, Platform::CancellationToken) override {
        Prepared.push_back(videoPath.Path);
        return Platform::Task<>::CompletedTask();
    }
    void PlayCurrentVideo() override { ++Plays; }
    void Stop() override {}

private:
    Platform::MediaPlayer* _player;
    // True from the start and never changed, so code that waits for a prepared video goes on at
    // once.
    Platform::ReactiveProperty<bool> _prepared{true};
};

class FixedPushToken final : public IPushMessagingService {
public:
    // Left unset, GetToken returns no token. A test that needs one assigns it here.
    std::optional<std::string> Token;
    // Mutable because GetToken is const and still has to count its calls.
    mutable int Reads = 0;

    Platform::Task<> Initialize(Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
    std::optional<std::string> GetToken() const override {
        ++Reads;
        return Token;
    }
};

// The sign-in handler compares the posted code with this value, and any other code gets a 401.
inline const std::string AcceptedToken = "accepted-user-token-42";
// Stored in the preferences by the constructor and unknown to the sign-in handler, which would
// answer it with 401. It is recognised through the stored list instead.
inline const std::string DemonstrationToken = "demonstration-token-of-sixty-characters-for-the-onboarding-1";

class OnboardingFixture : public ::Testing::PlayerLoopFixture {
public:
    // Does everything except build the container, so a test can still change preferences, tokens
    // or permissions before it calls Build.
    OnboardingFixture() {
        _logger->SetLogLevel(LogLevel::Verbose);
        // The UI root needs a canvas before any windows are placed in the containers below it.
        _uiRoot.AddComponent<Platform::Canvas>();
        GreetingsWindowViewBuilder::Register(_catalogue);
        MainPolicyViewBuilder::Register(_catalogue);
        CameraPermissionWindowViewBuilder::Register(_catalogue);
        GlassesViewBuilder::Register(_catalogue);
        ScanViewBuilder::Register(_catalogue);
        // A demonstration token leads into the demonstration mode's home.
        StabDockViewBuilder::Register(_catalogue);
        StabMainViewBuilder::Register(_catalogue);
        WelcomeTutorialViewBuilder::Register(_catalogue);

        // The handler runs on one of the server's worker threads, not on the test's thread, so the
        // flags it reads are atomic. The route is added before the server starts.
        _server.Server().Post(
            "/mobile/sign-in", [this](const httplib::Request& request, httplib::Response& response) {
                // The stall comes before ServerDown is read. A test can therefore hold a request
                // at the gate, change ServerDown and then open the gate, and the held request sees
                // the new value.
                if (StallSignIn) {
                    _server.WaitAtGate();
                }
                if (ServerDown) {
                    response.status = 503;
                    return;
                }
                // A body without qr_token falls back to the default, which does not match, and
                // ends in the 401 below.
                if (nlohmann::json::parse(request.body).value("qr_token", "") == AcceptedToken) {
                    response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
                } else {
                    response.status = 401;
                }
            });
        _server.Start();
        // Created here and not in the member list, because the configuration takes its base
        // address from the started server.
        _configuration = std::make_shared<::Testing::FixedApiConfiguration>(_server.BaseUrl());
        _httpClient = std::make_shared<DefaultHttpClient>(_logger, _transport);
        _client = std::make_shared<Client>(
            std::make_shared<Server>(_pool, _serializer, _httpClient, _configuration), _logger, _pool,
            _preferences, _serializer, _configuration, _transport);
        // The stored text is an object whose Tokens member is an array with one string. It is
        // written before Build, so it is there for whatever reads it first.
        _preferences->SetString("StabQRs", nlohmann::json{{"Tokens", {DemonstrationToken}}}.dump());
    }

    ~OnboardingFixture() override {
        // A sign-in still held at the gate would keep its server worker waiting, so the gates open
        // before anything else is torn down.
        _server.OpenGates();
        // The scope is null when a test never called Build.
        if (_scope) {
            _scope->Dispose();
        }
        // The client side goes first, so the server's workers need not wait out their keep-alive.
        _client.reset();
        _httpClient.reset();
        _transport.reset();
        // Camera sources are registered globally, so they are removed here to let the next test
        // start without a camera.
        Platform::CameraDevices::ClearSources();
    }

    // One back camera showing `text` as a QR code (an empty text: a blank picture).
    void ShowCode(const std::string& text) {
        // The first call registers the camera and later calls only push new frames to it. Until
        // the first call this fixture adds no camera at all, which a test can use to see the flow
        // without one.
        if (_camera == nullptr) {
            _camera = std::make_shared<Platform::CameraSourceSynthetic>(
                Platform::CameraDevice{"Back", false, std::nullopt});
            Platform::CameraDevices::AddSource(_camera);
        }
        _camera->PushFrame(text.empty() ? QRScannerTests::BlankFrame(640, 480)
                                        : QRScannerTests::CodeFrame(text, 640, 480));
    }

    // Must run once before Enter, Model, IsOpen or InState, which use the members set at its end.
    // The configurations are filled first, so objects created by the container find their values.
    void Build() {
        // The frames from ShowCode are 640 by 480 and so stay within this maximum of 1280 by 1280.
        _scanParameters->FromJson({{"MaxCameraResolution", {1280, 1280}}, {"ScanDelay", 0.5}});
        // In nlohmann's brace lists, a list made only of pairs that start with a string becomes an
        // object, and other lists become arrays. The triple braces before Path therefore give an
        // array holding one object, to go with the single key in m_keys. Dropping a pair would
        // turn m_values into an object.
        _mediaPaths->FromJson(
            {{"MediaPaths",
              {{"m_keys", {"Goldreach"}}, {"m_values", {{{"Path", "videos/Goldreach.mp4"}}}}}}});
        _glassesParameters->FromJson({{"SuccessMotionParameters", {{"Time", 0.5}, {"Ease", 0}}},
                                      {"ScanningElementsMotionParameters", {{"Time", 0.5}, {"Ease", 0}}}});
        // Tests have to step past these times before they look at the result. Run(0.25) gives
        // int(15.5), which is 15 frames, and Run(1.0) gives 60.
        _permissionConfig->FromJson({{"AnimationTransitionMotionParameters", {{"Time", 0.25}, {"Ease", 0}}},
                                     {"SuccessWindowShowDelay", 1.0}});
        Platform::ContainerBuilder builder;
        // The fixture keeps its own pointer to most of the instances registered here, so a test
        // can script them or read their records after the container is built.
        builder.RegisterInstance<ILogger>(_logger);
        builder.RegisterInstance<IAssetsProvider>(std::make_shared<AssetsProvider>(_assets));
        builder.RegisterInstance<IPermissionService>(_permissions);
        builder.RegisterInstance<ISettingsOpener>(std::make_shared<SettingsOpener>(_logger));
        builder.RegisterInstance<IVideoPlayer>(_videoPlayer);
        builder.RegisterInstance<IBrowser>(_browser);
        builder.RegisterInstance<IPushMessagingService>(_push);
        builder.RegisterInstance<IPreferences>(_preferences);
        builder.RegisterInstance<Client>(_client);
        builder.RegisterInstance<IMediaPathConfig>(_mediaPaths);
        builder.RegisterInstance<IScanParameters>(_scanParameters);
        builder.RegisterInstance<IGlassesParameters>(_glassesParameters);
        builder.RegisterInstance<IGreetingsScreenParameters>(_greetingsParameters);
        builder.RegisterInstance<ICameraPermissionWindowConfig>(_permissionConfig);
        MainPolicyWindowInstaller().Install(builder);
        GreetingsWindowInstaller().Install(builder);
        CameraPermissionWindowInstaller().Install(builder);
        GlassesInstaller().Install(builder);
        ScanWindowInstaller().Install(builder);
        WelcomeTutorialInstaller().Install(builder);
        ApplicationUIInstaller().Install(builder);
        // From here on come the demonstration mode's windows and what they rely on. Both
        // configurations are left as constructed, since no test JSON is loaded into them.
        builder.RegisterInstance<IMessagesRepository>(std::make_shared<::Testing::UnreadCountSource>());
        builder.RegisterInstance<IMusicConfig>(std::make_shared<MusicConfig>());
        builder.RegisterInstance<IChatParameters>(std::make_shared<ChatParameters>());
        StabMainWindowInstaller().Install(builder);
        StabDockInstaller().Install(builder);
        MusicWindowInstaller().Install(builder);
        StabChatWindowInstaller().Install(builder);
        StabTaskWindowInstaller().Install(builder);
        StabTaskCreatorWindowInstaller().Install(builder);
        PolicyWindowInstaller().Install(builder);
        DeletePopupInstaller().Install(builder);
        ContainerWindowExtensions::RegisterWindowService(&builder, &_uiRoot.GetTransform());
        // The three roots have the same type, so it is the name given with each one that decides
        // which is which. A misspelt or swapped name would put windows under the wrong container.
        builder.Register<RootsRectProvider>(Platform::Lifetime::Singleton)
            .As<IRootsRectProvider>()
            .WithParameter("topWindowRoot", Platform::Ref<Platform::RectTransform>(&_topWindowRoot))
            .WithParameter("dockRoot", Platform::Ref<Platform::RectTransform>(&_dockRoot))
            .WithParameter("overlayRoot", Platform::Ref<Platform::RectTransform>(&_overlayRoot));
        builder.Register<QRScannerService>(Platform::Lifetime::Singleton)
            .AsImplementedInterfaces<IQRScannerService>();
        // Made by a factory that needs nothing from the container, so the resolver argument goes
        // unused.
        builder.Register([](Platform::IObjectResolver&) { return std::make_shared<QRCodeReader>(); },
                         Platform::Lifetime::Singleton);
        // Resolving comes last, when every registration is in place. The scope also keeps the
        // objects it created reachable through Model.
        _scope = builder.Build();
        _machine = _scope->Resolve<IApplicationUI>();
        _windows = _scope->Resolve<IWindowService>();
    }

    // Only files the request. The transition happens while frames are stepped, so follow it with
    // Until or Run before checking anything.
    template <class TState> void Enter() { _machine->RequestTransition<TState>(); }

    template <class TState> bool InState() const {
        const auto current = _machine->CurrentRequest();
        // Compares the type of the current request and nothing else, so it can be true before the
        // state has finished entering. Wait for the window as well if the test depends on it.
        return current != nullptr && current->GetStateType() == Veltrane::StateType::Of<TState>();
    }
    std::string CurrentStateName() const {
        const auto current = _machine->CurrentRequest();
        // The name is copied into a string, and a placeholder covers the time before any request,
        // so it can be used in failure messages at any point after Build.
        return current != nullptr ? std::string(current->GetStateType().Name()) : "(none)";
    }

    template <class TModel> std::shared_ptr<TModel> Model() const { return _scope->Resolve<TModel>(); }
    template <class TModel> bool IsOpen() const { return _windows->IsOpen<TModel>(); }

    // The open view's component of type T (views live under the top-window root).
    template <class T> T* ViewOf() const {
        // Returns null when no such component exists. Views under the dock or overlay root are not
        // searched.
        return _topWindowRoot.GetGameObject().GetComponentInChildren<T>();
    }

    // Frames of game time, for fades and looks.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Frames until `condition`, letting the loopback server answer between them.
    bool Until(const std::function<bool()>& condition) { return StepUntil(condition, 1'000'000); }

    bool Logged(Platform::LogType type, const std::string& text) const {
        for (const Platform::LogEntry& entry : _log.Entries()) {
            // Needs the exact log type but accepts the text anywhere in the message. It looks
            // through the whole capture, so a match may come from an earlier part of the test.
            if (entry.Type == type && entry.Message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::string LogText() const {
        std::string text;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            text += entry.Message + "\n";
        }
        return text;
    }
    std::vector<std::string> SignInBodies() const {
        std::vector<std::string> bodies;
        // Requests are not filtered by path, so each body the server received is included, in the
        // order the server lists them.
        for (const auto& request : _server.Requests()) {
            bodies.push_back(request.Body);
        }
        return bodies;
    }

    // Both may be changed while the server is running. They affect sign-in requests that have not
    // yet passed the matching check in the handler.
    std::atomic<bool> StallSignIn = false;
    std::atomic<bool> ServerDown = false;

    // The order of the members below matters: each is initialised from those declared above it and
    // destroyed before them. The capture comes first so that it also covers the building and the
    // teardown of the others.
    Platform::LogCapture _log;
    ::Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Application");
    Platform::GameObject& _uiRoot = _scene.CreateGameObject("UIRoot");
    // Container adds a child to _uiRoot, so the three roots must stay declared after it.
    Platform::RectTransform& _topWindowRoot = Container("TopWindowRoot");
    Platform::RectTransform& _dockRoot = Container("DockRoot");
    Platform::RectTransform& _overlayRoot = Container("OverlayRoot");
    // Points at the fresh temporary folder, so the views come from the builders registered in the
    // constructor and not from asset files on disk.
    Platform::AssetCatalogue _catalogue{_folder.Path()};
    std::shared_ptr<Platform::AssetSystem> _assets =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<EngineLogger> _logger = std::make_shared<EngineLogger>();
    ::Testing::LoopbackServer _server;
    std::shared_ptr<Platform::Storage::PlayerSettings> _settings =
        std::make_shared<Platform::Storage::PlayerSettings>(_folder.Path() / "data");
    // Real preferences stored under the temporary folder, so nothing written by one test is seen
    // by another.
    std::shared_ptr<IPreferences> _preferences = std::make_shared<StoredPreferences>(
        _settings, std::make_shared<Platform::Storage::ApplicationFocus>());
    std::shared_ptr<HttpRequestBuilderPool> _pool = std::make_shared<HttpRequestBuilderPool>();
    std::shared_ptr<JsonSerializer> _serializer = std::make_shared<JsonSerializer>();
    std::shared_ptr<Platform::HttpTransport> _transport = MakeTransport();
    std::shared_ptr<::Testing::FixedApiConfiguration> _configuration;
    std::shared_ptr<DefaultHttpClient> _httpClient;
    std::shared_ptr<Client> _client;
    std::shared_ptr<ScriptedPermissions> _permissions = std::make_shared<ScriptedPermissions>();
    // Owned by the scene and declared before _videoPlayer, which keeps a pointer to it.
    Platform::MediaPlayer& _mediaPlayer =
        _scene.CreateGameObject("VideoPlayer").AddComponent<Platform::MediaPlayer>();
    std::shared_ptr<RecordingVideoPlayer> _videoPlayer = std::make_shared<RecordingVideoPlayer>(_mediaPlayer);
    std::shared_ptr<RecordingBrowser> _browser = std::make_shared<RecordingBrowser>();
    std::shared_ptr<FixedPushToken> _push = std::make_shared<FixedPushToken>();
    std::shared_ptr<MediaPathConfig> _mediaPaths = std::make_shared<MediaPathConfig>();
    std::shared_ptr<ScanParameters> _scanParameters = std::make_shared<ScanParameters>();
    std::shared_ptr<GlassesParameters> _glassesParameters = std::make_shared<GlassesParameters>();
    std::shared_ptr<GreetingsScreenParameters> _greetingsParameters =
        std::make_shared<GreetingsScreenParameters>();
    std::shared_ptr<CameraPermissionWindowConfig> _permissionConfig =
        std::make_shared<CameraPermissionWindowConfig>();
    // Null until the first ShowCode, which uses that to decide whether the camera still has to be
    // registered.
    std::shared_ptr<Platform::CameraSourceSynthetic> _camera;
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<IApplicationUI> _machine;
    std::shared_ptr<IWindowService> _windows;

private:
    // Makes a child that fills its parent: anchors from 0 to 1 with a size difference of 0 give it
    // exactly the parent's size. It runs during member initialisation, so it may use only members
    // declared before the roots.
    Platform::RectTransform& Container(const char* name) {
        Platform::GameObject& object = _uiRoot.CreateChild(name);
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
    static std::shared_ptr<Platform::HttpTransport> MakeTransport() {
        return std::make_shared<Platform::HttpTransport>();
    }
};

} // namespace Companion::OnboardingTests

// The QR sign-in's latency (a camera frame holding a code to the sign-in
// request reaching the server) and the main-thread time of opening each
// onboarding window (open to shown; the fade's frames are not counted).

#include "CameraPermissionWindow/CameraPermissionWindowInstaller.h"
#include "CameraPermissionWindow/CameraPermissionWindowViewBuilder.h"
#include "CameraPermissionWindow/ICameraPermissionWindow.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Common/Preferences/IPreferences.h"
#include "Db/CameraPermissionWindowConfig/Impl/CameraPermissionWindowConfig.h"
#include "Db/GlassesParameters/Impl/GlassesParameters.h"
#include "Db/ScanParameters/Impl/ScanParameters.h"
#include "Db/ScanScreenParameters/Impl/GreetingsScreenParameters.h"
#include "DeletePopupWindow/DeletePopupInstaller.h"
#include "DeletePopupWindow/DeletePopupViewBuilder.h"
#include "DeletePopupWindow/IDeletePopup.h"
#include "GlassesWindow/GlassesInstaller.h"
#include "GlassesWindow/GlassesViewBuilder.h"
#include "GlassesWindow/GlassesWindow.h"
#include "GlassesWindow/IGlassesWindow.h"
#include "GreetingsWindow/GreetingsWindowInstaller.h"
#include "GreetingsWindow/GreetingsWindowViewBuilder.h"
#include "GreetingsWindow/IGreetingsWindow.h"
#include "Logger/EngineLogger.h"
#include "MainPolicyWindow/IMainPolicy.h"
#include "MainPolicyWindow/MainPolicyViewBuilder.h"
#include "MainPolicyWindow/MainPolicyWindowInstaller.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "ScanWindow/IScanWindow.h"
#include "ScanWindow/ScanViewBuilder.h"
#include "ScanWindow/ScanWindowInstaller.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"
#include "Services/Browser/IBrowser.h"
#include "Services/QRScanner/QRCodeReader.h"
#include "Services/QRScanner/QRScannerService.h"
#include "Stab/PolicyWindow/IPolicy.h"
#include "Stab/PolicyWindow/PolicyViewBuilder.h"
#include "Stab/PolicyWindow/PolicyWindowInstaller.h"
#include "UI/Window/ContainerWindowExtensions.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <httplib.h>
#include <map>
#include <thread>

namespace {

using namespace Companion;

// Seconds on the steady clock. The server thread and the benchmark thread both read it, so a time
// taken on one can be subtracted from a time taken on the other.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU seconds used by the calling thread alone: time spent waiting, and work done on other
// threads, does not show in a difference of two readings.
double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// Drops writes and answers reads with the caller's default, so nothing stored through it in one
// iteration can be read back in the next.
class NoPreferences final : public IPreferences {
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

// Holds the base URL as a constructor argument because the server's port is only known once it has
// been bound at run time.
class FixedConfiguration final : public IApiClientConfiguration {
public:
    explicit FixedConfiguration(std::string url) : _url(std::move(url)) {}
    Platform::Uri BaseUrl() const override { return Platform::Uri(_url); }

private:
    std::string _url;
};

// Reports completion at once without looking at the link, so a window that opens one neither waits
// nor starts a real browser.
class NoBrowser final : public IBrowser {
public:
    Platform::Task<> OpenLink(std::optional<std::string>, Platform::CancellationToken) override {
        return Platform::Task<>::CompletedTask();
    }
};

// Makes an opaque white 1280x720 picture and, unless the text is empty, paints its QR code in
// black at the centre. A 540-pixel code gets left = (1280 - 540) / 2 = 370 and top = (720 - 540) /
// 2 = 90.
Platform::CameraFrame Frame(const std::string& text) {
    constexpr int Width = 1280;
    constexpr int Height = 720;
    Platform::CameraFrame frame{
        Width, Height, std::vector<Platform::Color32>(Width * Height, Platform::Color32{255, 255, 255, 255})};
    if (text.empty()) {
        return frame;
    }
    const ZXing::BitMatrix code =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, 540, 540);
    const int left = (Width - code.width()) / 2;
    const int top = (Height - code.height()) / 2;
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            if (code.get(x, y)) {
                // The row is flipped because the frame's pixels run from the bottom row up while
                // the code's rows run from the top down. With top = 90, code row 0 lands in pixel
                // row 719 - 90 = 629. Without the flip the code would be mirrored.
                frame.Pixels[static_cast<std::size_t>((Height - 1 - (top + y)) * Width + left + x)] =
                    Platform::Color32{0, 0, 0, 255};
            }
        }
    }
    return frame;
}

// The scan's road with the real scanner, camera window model and API
// client: the camera shows a code just after a scan attempt (the worst
// moment), and the time runs until the server holds the sign-in request.
void ScanToSignInRequest(benchmark::State& state) {
    // Feeds both the scanner's parameters and the counters at the end, so the reported intervals
    // stay in step with the delay in use.
    constexpr double ScanDelay = 0.1;
    Platform::LogCapture quiet;
    Platform::PlayerLoop loop;
    const double origin = Now();
    // The loop's real time comes from the same clock as the measurement, shifted to start near
    // zero.
    loop.SetRealtimeSource([origin] { return Now() - origin; });
    httplib::Server server;
    std::atomic<int> received{0};
    std::atomic<double> receivedAt{0};
    server.Post("/mobile/sign-in", [&](const httplib::Request&, httplib::Response& response) {
        // Runs on the listener thread. The time is stored before the count goes up, so once the
        // benchmark thread sees a new count, receivedAt already belongs to that request. Swapping
        // the two lines would let it read the previous iteration's time.
        receivedAt = Now();
        ++received;
        response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
    });
    // Binding first yields the port that the configuration's URL needs. listen_after_bind blocks
    // until the server is stopped, hence the separate thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });

    auto logger = std::make_shared<EngineLogger>();
    auto transport = std::make_shared<Platform::HttpTransport>();
    auto pool = std::make_shared<HttpRequestBuilderPool>();
    auto serializer = std::make_shared<JsonSerializer>();
    auto configuration = std::make_shared<FixedConfiguration>("http://127.0.0.1:" + std::to_string(port));
    auto preferences = std::make_shared<NoPreferences>();
    auto client = std::make_shared<Client>(
        std::make_shared<Server>(pool, serializer, std::make_shared<DefaultHttpClient>(logger, transport),
                                 configuration),
        logger, pool, preferences, serializer, configuration, transport);
    auto parameters = std::make_shared<ScanParameters>();
    parameters->FromJson({{"MaxCameraResolution", {1920, 1080}}, {"ScanDelay", ScanDelay}});
    auto scanner = std::make_shared<QRScannerService>(logger, std::make_shared<QRCodeReader>(), parameters);
    auto camera = std::make_shared<Platform::CameraSourceSynthetic>(
        Platform::CameraDevice{"Back", false, std::nullopt});
    // Undone by ClearSources at the end of the function, so that the synthetic camera does not
    // outlast this benchmark.
    Platform::CameraDevices::AddSource(camera);
    auto glasses = std::make_shared<GlassesWindow>(scanner);
    // Both pictures are made once, ahead of the loop, so encoding the QR code is not part of any
    // measured time.
    const Platform::CameraFrame blank = Frame("");
    const Platform::CameraFrame code = Frame("benchmark-user-token-0001");

    double total = 0;
    for (auto _ : state) {
        // The blank picture is in place before the window starts, and one frame is run before
        // scanning begins, so the first scan attempt has a picture without a code to read.
        camera->PushFrame(blank);
        glasses->Start();
        loop.RunFrame(1.0 / 60);
        // The count keeps growing over the iterations, so the wait below looks for a change from
        // this value and not for a fixed number.
        const int before = received;
        // The lambda captures nothing and takes its shared pointers by value: parameters are
        // copied into the coroutine's own frame, while the lambda object is gone at the end of
        // this statement. Captures would dangle after the first suspension. The change to Pending
        // is awaited before the request is sent, so it counts towards the latency.
        Platform::Task<> run = [](std::shared_ptr<GlassesWindow> window,
                                  std::shared_ptr<Client> api) -> Platform::Task<> {
            Platform::Task<std::string> scanning = window->ScanQRCode({});
            const std::string text = co_await scanning;
            Platform::Task<> pending = window->ChangeState(EGlassesScanState::Pending, {});
            co_await pending;
            Platform::Task<bool> signIn = api->TryAuthenticate(text, std::nullopt, {});
            co_await signIn;
        }(glasses, client);
        // The first attempt has just read the blank frame; the code appears now.
        camera->PushFrame(code);
        const double start = Now();
        double last = start;
        while (received == before) {
            const double now = Now();
            // Passes the real time since the previous frame, so the loop's time keeps pace with
            // the clock the server stamps with. The loop spins without sleeping, which adds no
            // wait of its own to the latency.
            loop.RunFrame(now - last);
            last = now;
        }
        // Uses the server's stamp and not the moment the loop noticed it. With start at 5.000, a
        // stamp of 5.120 and the loop noticing at 5.121, the result is 0.120 s.
        const double elapsed = receivedAt - start;
        state.SetIterationTime(elapsed);
        total += elapsed;
        // The request has arrived, but the coroutine still waits for the answer. It is run to its
        // end outside the measured time, before the window stops, so it cannot reach into the next
        // iteration.
        while (!run.IsCompleted()) {
            const double now = Now();
            loop.RunFrame(now - last);
            last = now;
        }
        glasses->Stop();
        loop.RunFrame(1.0 / 60);
    }
    const double mean = total / static_cast<double>(state.iterations());
    // A mean of 0.125 s with the 0.1 s delay gives 1.25 intervals and 25 ms beyond one interval.
    state.counters["scan_intervals"] = mean / ScanDelay;
    state.counters["beyond_one_interval_ms"] = (mean - ScanDelay) * 1000;
    glasses->Dispose();
    Platform::CameraDevices::ClearSources();
    // The client and transport references are let go while the server still runs. stop then makes
    // the listener's blocking call return, which join relies on; a std::thread destroyed while
    // still joinable would end the process.
    client.reset();
    transport.reset();
    server.stop();
    listener.join();
}
BENCHMARK(ScanToSignInRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The scene scope of the onboarding windows over real view builders.
struct Windows {
    Platform::LogCapture Quiet;
    // Members are initialised in the order declared, and later ones take earlier ones: Scenes and
    // Tweens need Loop, Scene needs Scenes, Root needs Scene, and Assets needs Catalogue and
    // Scenes. Moving a line up past what it uses would hand over an object that is not yet
    // constructed.
    Platform::PlayerLoop Loop;
    Platform::SceneManager Scenes{Loop};
    Platform::TweenRunner Tweens{Loop};
    Platform::Scene& Scene = Scenes.CreateScene("Application");
    Platform::GameObject& Root = Scene.CreateGameObject("UIRoot");
    Platform::AssetCatalogue Catalogue{std::filesystem::path(COMPANION_ASSETS)};
    std::shared_ptr<Platform::AssetSystem> Assets =
        std::make_shared<Platform::AssetSystem>(Catalogue, Scenes);
    // Filled in by the constructor body, once all the members above exist.
    std::shared_ptr<Platform::LifetimeScope> Scope;
    std::shared_ptr<IWindowService> Service;

    Windows() {
        Root.AddComponent<Platform::Canvas>();
        GreetingsWindowViewBuilder::Register(Catalogue);
        MainPolicyViewBuilder::Register(Catalogue);
        CameraPermissionWindowViewBuilder::Register(Catalogue);
        GlassesViewBuilder::Register(Catalogue);
        ScanViewBuilder::Register(Catalogue);
        PolicyViewBuilder::Register(Catalogue);
        DeletePopupViewBuilder::Register(Catalogue);
        Platform::ContainerBuilder builder;
        auto logger = std::make_shared<EngineLogger>();
        builder.RegisterInstance<ILogger>(logger);
        builder.RegisterInstance<IAssetsProvider>(std::make_shared<AssetsProvider>(Assets));
        builder.RegisterInstance<IBrowser>(std::make_shared<NoBrowser>());
        builder.RegisterInstance<IGlassesParameters>(std::make_shared<GlassesParameters>());
        builder.RegisterInstance<IGreetingsScreenParameters>(std::make_shared<GreetingsScreenParameters>());
        builder.RegisterInstance<ICameraPermissionWindowConfig>(
            std::make_shared<CameraPermissionWindowConfig>());
        // Left at its default values, unlike in the latency benchmark, which sets its own delay
        // and resolution.
        auto scan = std::make_shared<ScanParameters>();
        builder.RegisterInstance<IQRScannerService>(
            std::make_shared<QRScannerService>(logger, std::make_shared<QRCodeReader>(), scan));
        // The installers and the window service add to one builder, so they all have to run before
        // Build turns it into the scope that the service is resolved from.
        MainPolicyWindowInstaller().Install(builder);
        GreetingsWindowInstaller().Install(builder);
        CameraPermissionWindowInstaller().Install(builder);
        GlassesInstaller().Install(builder);
        ScanWindowInstaller().Install(builder);
        PolicyWindowInstaller().Install(builder);
        DeletePopupInstaller().Install(builder);
        ContainerWindowExtensions::RegisterWindowService(&builder, &Root.GetTransform());
        Scope = builder.Build();
        Service = Scope->Resolve<IWindowService>();
    }
    // A destructor's body runs before any member is destroyed, so the scope is disposed while the
    // loop, scenes and tweens are still alive.
    ~Windows() { Scope->Dispose(); }
};

// Opens one window type over and over in a single Windows fixture. The library may call this
// function several times while it settles on an iteration count, and each call builds and warms a
// new fixture.
template <class TModel> void OpenWindow(benchmark::State& state) {
    Windows windows;
    // Warm: the first opening loads pictures and fonts once per run.
    {
        Platform::Task<std::shared_ptr<TModel>> opening = windows.Service->OpenAsync<TModel>();
        windows.Loop.RunFrame(1.0 / 60);
        Platform::Task<> closing = windows.Service->CloseAsync<TModel>();
        // Sixty frames of 1/60 s give the close up to one second of loop time.
        for (int frame = 0; frame < 60 && !closing.IsCompleted(); ++frame) {
            windows.Loop.RunFrame(1.0 / 60);
        }
    }
    for (auto _ : state) {
        const double start = ThreadSeconds();
        Platform::Task<std::shared_ptr<TModel>> opening = windows.Service->OpenAsync<TModel>();
        // The frame that lays the view out and starts its fade.
        windows.Loop.RunFrame(1.0 / 60);
        // The reported time is this thread's CPU time for the open call and one frame, so waits
        // are not in it.
        state.SetIterationTime(ThreadSeconds() - start);
        // Manual time already leaves out what follows; pausing keeps it out of the library's own
        // CPU figure too.
        state.PauseTiming();
        // The opening gets up to a second of loop time to finish before the close is asked for, so
        // the two do not overlap when it completes within that.
        for (int frame = 0; frame < 60 && !opening.IsCompleted(); ++frame) {
            windows.Loop.RunFrame(1.0 / 60);
        }
        Platform::Task<> closing = windows.Service->CloseAsync<TModel>();
        // Closing is also run within the pause, so that the next iteration opens the window anew.
        for (int frame = 0; frame < 60 && !closing.IsCompleted(); ++frame) {
            windows.Loop.RunFrame(1.0 / 60);
        }
        state.ResumeTiming();
    }
}
// The given name replaces the template's in the output, and benchmark filters match against it,
// not against the model type.
BENCHMARK(OpenWindow<IGreetingsWindow>)
    ->Name("OpenWindow/Greetings")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Listed as Documents, although the model is IMainPolicy.
BENCHMARK(OpenWindow<IMainPolicy>)
    ->Name("OpenWindow/Documents")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenWindow<ICameraPermissionWindow>)
    ->Name("OpenWindow/CameraPermission")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenWindow<IGlassesWindow>)
    ->Name("OpenWindow/Camera")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenWindow<IScanWindow>)
    ->Name("OpenWindow/ScanOverlay")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// IPolicy appears as Settings; it is a different model from the IMainPolicy timed above.
BENCHMARK(OpenWindow<IPolicy>)->Name("OpenWindow/Settings")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenWindow<IDeletePopup>)
    ->Name("OpenWindow/DeletePopup")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

#pragma once

// The whole program in the benchmark's process, signed in with a stored
// token against the loopback platform of the tests (the chat's server with
// the home's routes), built as the player builds it: the real project and
// scene scopes, windows and states, at the default window's size, with the
// canvases fitted to it every frame. The frames are the benchmark's to run.
// With `drawn` each frame is drawn by the player's canvas renderer on SDL's
// software renderer into an offscreen surface, as a headless run draws.
//
// The feed holds ten items in pages of three, each with its own 960 × 540
// PNG that the server sends after `pictureLatency` seconds (a phone's
// network, so the pictures arrive while the home is in use).

#include "Chat/ChatServer.h"
#include "MainWindow/HomeRoutes.h"
#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/ThreadPool.h"
#include "Platform/Device/Screen.h"
#include "Platform/Log/Debug.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Player/CanvasRenderer.h"
#include "Platform/Player/Player.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/ApplicationFocus.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Scopes/MainGameScope.h"
#include "Scopes/RunApplication.h"
#include "Utils/SavePath.h"

#include <SDL2/SDL.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Companion::Bench {

inline double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// The feed's pictures under /feed/<n>.png, encoded once per process.
class FeedPictures {
public:
    static constexpr int Count = 10;

    // Encodes the pictures before the server starts answering.
    explicit FeedPictures(double latency) : _latency(latency) { Encoded(); }

    void Install(httplib::Server& server) {
        server.Get(
            R"(/feed/(\d+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
                const int index = std::stoi(request.matches[1]);
                std::this_thread::sleep_for(std::chrono::duration<double>(_latency));
                response.set_content(Encoded().at(static_cast<std::size_t>(index % Count)), "image/png");
                ++_served;
            });
    }
    int Served() const { return _served.load(); }

private:
    static const std::vector<std::string>& Encoded() {
        static const std::vector<std::string> pictures = [] {
            std::vector<std::string> encoded;
            for (int index = 0; index < Count; ++index) {
                encoded.push_back(Testing::PngBytes(Testing::PatternImage(960, 540, index)));
            }
            return encoded;
        }();
        return pictures;
    }

    double _latency;
    std::atomic<int> _served{0};
};

class SignedInApp {
public:
    explicit SignedInApp(bool drawn, double pictureLatency = 0.5)
        : _pictures(pictureLatency), _server([this](httplib::Server& server, const std::string& baseUrl) {
              _pictures.Install(server);
              InstallBonuses(server, baseUrl);
              _home.Install(server, baseUrl);
          }) {
        _home.SetPartner(_home.Partner());
        std::vector<std::pair<int, std::string>> pages;
        std::vector<nlohmann::json> page;
        for (int id = 1; id <= FeedPictures::Count; ++id) {
            nlohmann::json item = _home.FeedItem(id, id % 2 == 0 ? "project-news" : "app-news");
            item["image_url"] = _server.Url("/feed/" + std::to_string(id - 1) + ".png");
            page.push_back(std::move(item));
            if (page.size() == 3 || id == FeedPictures::Count) {
                pages.emplace_back(200, HomeTesting::HomeRoutes::FeedPage(page));
                page.clear();
            }
        }
        pages.emplace_back(200, "[]");
        _home.QueueNews(std::move(pages));
        _server.Add("web", "Hello! How can I help?");

        std::filesystem::create_directories(_folder.Path / "data");
        std::filesystem::create_directories(_folder.Path / "config");
        std::ofstream(_folder.Path / "config" / "ApiClient_Config.json")
            << nlohmann::json{{"ReleaseBaseUrl", _server.BaseUrl()}}.dump();
        _options.Headless = true;
        if (const char* level = std::getenv("COMPANION_BENCH_LOG_LEVEL")) {
            _options.LogLevel = level;
        }
        _options.DataDir = _folder.Path / "data";
        _options.ConfigDir = _folder.Path / "config";
        Platform::Storage::SetPersistentDataPath(_options.DataDir);
        Platform::Debug::DefaultLogger();
        Platform::ThreadPool::Shared();

        _loop.emplace();
        // Realtime waits (the event stream's watchdog) follow the wall clock, as
        // in a window, whatever step the benchmark's frames take.
        _loop->SetRealtimeSource([origin = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
        });
        _scenes.emplace(*_loop);
        _tweens.emplace(*_loop);
        _catalogue.emplace(_assetsFolder);
        _assets = std::make_shared<Platform::AssetSystem>(*_catalogue, *_scenes);
        _settings = std::make_shared<Platform::Storage::PlayerSettings>(_options.DataDir);
        _settings->SetString(SavePath::QRSavePath, "user-access-token-7f3a");
        _settings->SetInt(SavePath::TutorialPassedPath, 1);
        _focus = std::make_shared<Platform::Storage::ApplicationFocus>();

        Platform::Screen::SetSize(Viewport.w, Viewport.h);
        Platform::Screen::SetCurrentResolution({Viewport.w, Viewport.h, Platform::RefreshRate{60, 1}});
        Platform::Screen::SetOrientation(Platform::ScreenOrientation::Portrait);
        _fit = _loop->AddPhaseHandler(Platform::PlayerLoopPhase::LateUpdate, [] { FitCanvases(); });
        if (drawn) {
            _surface = SDL_CreateRGBSurfaceWithFormat(0, Viewport.w, Viewport.h, 32, SDL_PIXELFORMAT_RGBA32);
            _renderer = SDL_CreateSoftwareRenderer(_surface);
            if (_renderer == nullptr) {
                throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
            }
            _canvasRenderer.emplace(_renderer);
            _render = _loop->AddPhaseHandler(Platform::PlayerLoopPhase::Render, [this] {
                const double start = ThreadSeconds();
                _drew = _canvasRenderer->Render(Viewport, _forceDraw);
                _renderSeconds = ThreadSeconds() - start;
            });
        }
        _loop->SetWakeHandler([this] {
            std::lock_guard lock(_wakeMutex);
            _woken = true;
            _wake.notify_all();
        });
        _loop->SetWakeOnPost(true);

        Platform::PlayerContext context{_options,    _assetsFolder, *_loop,    *_scenes,
                                        *_catalogue, _assets,       _settings, _focus};
        _stop = RunApplication(context);
    }

    ~SignedInApp() {
        _server.Shutdown();
        _home.OpenAll();
        if (_stop) {
            _stop();
        }
        // Calls still in flight end while the loop runs: their completions come to it.
        for (int frame = 0; frame < 100'000 && Platform::HttpTransport::RunningExchanges() > 0; ++frame) {
            _loop->RunFrame(0);
            std::this_thread::yield();
        }
        _render = {};
        _fit = {};
        _canvasRenderer.reset();
        if (_renderer != nullptr) {
            SDL_DestroyRenderer(_renderer);
        }
        if (_surface != nullptr) {
            SDL_FreeSurface(_surface);
        }
        _settings.reset();
        _focus.reset();
        _assets.reset();
        _catalogue.reset();
        _tweens.reset();
        _scenes.reset();
        _loop.reset();
        Platform::Storage::SetPersistentDataPath({});
        Platform::Screen::SetSize(0, 0);
    }

    SignedInApp(const SignedInApp&) = delete;
    SignedInApp& operator=(const SignedInApp&) = delete;

    // The default window's canvas rectangle, as the player fits it.
    static constexpr SDL_Rect Viewport{0, 0, Platform::HeadlessWidth, Platform::HeadlessHeight};

    Platform::PlayerLoop& Loop() { return *_loop; }
    HomeTesting::HomeRoutes& Home() { return _home; }
    const FeedPictures& Pictures() const { return _pictures; }
    Platform::CanvasRenderer* Renderer() { return _canvasRenderer ? &*_canvasRenderer : nullptr; }
    // With drawing: every frame drawn in full, changed or not.
    void SetForceDraw(bool force) { _forceDraw = force; }
    // With drawing: whether the last frame drew, and its drawing's main-thread time.
    bool LastFrameDrew() const { return _drew; }
    double LastRenderSeconds() const { return _renderSeconds; }

    // The scene scope, once the scene "Application" has loaded.
    std::shared_ptr<Platform::LifetimeScope> SceneScope() const {
        Platform::Scene* scene = _scenes->GetSceneByName("Application");
        if (scene == nullptr) {
            return nullptr;
        }
        for (Platform::GameObject* root : scene->GetRootGameObjects()) {
            if (auto* owner = root->GetComponent<MainGameScope>()) {
                return owner->Scope();
            }
        }
        return nullptr;
    }

    // Sleeps until work is posted to the loop or `seconds` pass, when the
    // loop has nothing due now (as the player's idle window does). True when
    // there is something to run.
    bool WaitForWork(double seconds) {
        if (_loop->IdleSeconds() <= 0) {
            return true;
        }
        std::unique_lock lock(_wakeMutex);
        _wake.wait_for(lock, std::chrono::duration<double>(std::min(seconds, _loop->IdleSeconds())),
                       [this] { return _woken; });
        return _loop->IdleSeconds() <= 0;
    }

    // The log's last lines, on standard error, for a run that went wrong.
    void PrintLog(std::size_t lines = 400) const {
        const std::vector<Platform::LogEntry> entries = _quiet.Entries();
        for (std::size_t index = entries.size() > lines ? entries.size() - lines : 0; index < entries.size();
             ++index) {
            std::fprintf(stderr, "  %s\n", entries[index].Message.c_str());
        }
    }

    // Whether work was posted to the loop since the last call.
    bool TakePosted() {
        std::lock_guard lock(_wakeMutex);
        return std::exchange(_woken, false);
    }

    // Runs frames of `delta` until `condition` holds, sleeping while
    // nothing is due; false after `seconds` of wall-clock time.
    bool RunUntil(const std::function<bool()>& condition, double delta = 1.0 / 60, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            WaitForWork(0.005);
            TakePosted();
            _loop->RunFrame(delta);
        }
        return true;
    }

private:
    struct TemporaryFolder {
        std::filesystem::path Path = [] {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "companion-bench-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) {
                throw std::runtime_error("mkdtemp failed");
            }
            return std::filesystem::path(pattern);
        }();
        TemporaryFolder() = default;
        TemporaryFolder(const TemporaryFolder&) = delete;
        TemporaryFolder& operator=(const TemporaryFolder&) = delete;
        ~TemporaryFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
    };

    // Six promo codes of the home routes' partner, as the platform sends them.
    static void InstallBonuses(httplib::Server& server, const std::string& baseUrl) {
        nlohmann::json bonuses = nlohmann::json::array();
        for (int index = 0; index < 6; ++index) {
            bonuses.push_back(
                {{"id", index + 1},
                 {"title", index % 2 == 0 ? "50 free spins" : "Free bet of 10"},
                 {"code", "NORTH" + std::to_string(index + 1)},
                 {"description", R"({"Wager":"x30","Minimum deposit":"10 EUR"})"},
                 {"type", index % 2 == 0 ? "Spins" : "Free bet"},
                 {"brand", "NorthStar"},
                 {"activation_url", "https://north.example/activate"},
                 {"rules_url", "https://north.example/rules"},
                 {"img_url", baseUrl + "/images/wide-bonus-" + std::to_string(index + 1) + ".png"},
                 {"created_at", "2026-01-01T00:00:00Z"},
                 {"expired_at", "2030-01-01T00:00:00Z"}});
        }
        server.Get("/mobile/promo-codes",
                   [body = bonuses.dump()](const httplib::Request&, httplib::Response& response) {
                       response.set_content(body, "application/json");
                   });
    }

    static void FitCanvases() {
        const glm::vec2 size{static_cast<float>(Viewport.w), static_cast<float>(Viewport.h)};
        for (Platform::Canvas* canvas : Platform::Canvas::ActiveCanvases()) {
            if (canvas->ScreenSize() != size) {
                canvas->SetScreenSize(size);
            }
        }
    }

    // The routes' owners outlive the server that calls them.
    HomeTesting::HomeRoutes _home;
    FeedPictures _pictures;
    ChatTesting::ChatServer _server;
    TemporaryFolder _folder;
    Platform::LogCapture _quiet;
    Platform::PlayerOptions _options;
    std::filesystem::path _assetsFolder = COMPANION_ASSETS;
    std::optional<Platform::PlayerLoop> _loop;
    std::optional<Platform::SceneManager> _scenes;
    std::optional<Platform::TweenRunner> _tweens;
    std::optional<Platform::AssetCatalogue> _catalogue;
    std::shared_ptr<Platform::AssetSystem> _assets;
    std::shared_ptr<Platform::Storage::PlayerSettings> _settings;
    std::shared_ptr<Platform::Storage::ApplicationFocus> _focus;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::optional<Platform::CanvasRenderer> _canvasRenderer;
    Platform::PhaseSubscription _fit;
    Platform::PhaseSubscription _render;
    bool _forceDraw = false;
    bool _drew = false;
    double _renderSeconds = 0;
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    bool _woken = false;
    std::function<void()> _stop;
};

} // namespace Companion::Bench

#include "Platform/Player/Player.h"

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/ThreadPool.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/Clipboard.h"
#include "Platform/Device/FrameRate.h"
#include "Platform/Device/Screen.h"
#include "Platform/Log/Debug.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Player/AudioOutput.h"
#include "Platform/Player/CanvasRenderer.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Player/ScreenQuery.h"
#include "Platform/Player/ScriptRunner.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/ApplicationFocus.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/InputField.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

namespace Platform {

namespace {

constexpr double FixedDelta = 1.0 / 60.0;
// A frame whose own work (input, update, layout, drawing) takes longer than
// this is counted in the end-of-run summary.
constexpr double FrameBudgetSeconds = 0.016;
constexpr int FailureExitCode = 1;
// A paced run that fell this far behind the wall clock (a stopped process)
// starts its schedule again instead of racing to catch up.
constexpr double MaxLagSeconds = 1.0;
// Log lines kept for wait-until beyond the last one it matched.
constexpr std::size_t MaxLogLines = 10'000;
// A window whose frames have changed nothing for this long sleeps until an
// event, posted work or the heartbeat: the heartbeat bounds how late a
// component that watches something outside the loop (a clock) sees it.
constexpr int QuietFramesBeforeSleep = 30;
constexpr double HeartbeatSeconds = 0.5;
// The start's first frames (loading the scene, opening the first window)
// show nothing yet: they run unpaced for up to this long, since a wait
// between them would only hold the first screen back.
constexpr double UnpacedStartSeconds = 1.0;

std::atomic<bool> Interrupted{false};

extern "C" void OnInterrupt(int) {
    Interrupted.store(true);
}

// The largest rectangle of the canvas's aspect centred in the output.
SDL_Rect FitCanvas(int width, int height) {
    int fittedWidth = width;
    int fittedHeight = width * CanvasHeight / CanvasWidth;
    if (fittedHeight > height) {
        fittedHeight = height;
        fittedWidth = height * CanvasWidth / CanvasHeight;
    }
    return SDL_Rect{(width - fittedWidth) / 2, (height - fittedHeight) / 2, fittedWidth, fittedHeight};
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ShowNoDisplay(const std::string& reason) {
    std::cout << "companion: no display is available (" << reason << "), so no window can open.\n"
              << "Run it offscreen instead, for example:\n"
              << "  companion --headless --quit-after 5 --screenshot companion.png\n"
              << "or give it a display (an X server; Xvfb without a screen).\n";
}

// Without a GPU (Xvfb, most virtual machines) "accelerated" means OpenGL
// drawn in software by a shader compiler that alone costs some 50 MB and a
// good part of the start, for what SDL's own software renderer draws as
// well. A device node of a GPU driver is what hardware OpenGL needs.
bool HasGraphicsDevice() {
    std::error_code error;
    for (const char* node : {"/dev/dri", "/dev/nvidia0"}) {
        if (std::filesystem::exists(node, error)) {
            return true;
        }
    }
    return false;
}

// The SDL objects the run draws with, released in reverse.
struct Output {
    bool VideoStarted = false;
    SDL_Window* Window = nullptr;
    SDL_Surface* Surface = nullptr;
    SDL_Renderer* Renderer = nullptr;
    // The event that wakes a sleeping window loop for posted work.
    Uint32 WakeEvent = 0;

    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() {
        if (Renderer != nullptr) {
            SDL_DestroyRenderer(Renderer);
        }
        if (Surface != nullptr) {
            SDL_FreeSurface(Surface);
        }
        if (Window != nullptr) {
            SDL_StopTextInput();
            SDL_DestroyWindow(Window);
        }
        if (VideoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Offscreen: a software renderer on a surface of the default window's size.
    std::string OpenOffscreen() {
        Surface =
            SDL_CreateRGBSurfaceWithFormat(0, HeadlessWidth, HeadlessHeight, 32, SDL_PIXELFORMAT_RGBA32);
        Renderer = Surface != nullptr ? SDL_CreateSoftwareRenderer(Surface) : nullptr;
        return Renderer != nullptr ? std::string() : std::string(SDL_GetError());
    }

    // A resizable window; empty on success, else SDL's reason.
    std::string OpenWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return SDL_GetError();
        }
        VideoStarted = true;
        // Without a display SDL falls back to a driver that shows nothing;
        // only a user who asks for one by name gets it.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            return "no X11 or Wayland display";
        }
        Window = SDL_CreateWindow("Companion", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, HeadlessWidth,
                                  HeadlessHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (Window == nullptr) {
            return SDL_GetError();
        }
        SDL_SetWindowMinimumSize(Window, CanvasWidth / 10, CanvasHeight / 10);
        if (HasGraphicsDevice() || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
            Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED);
        } else {
            // SDL would show the software frames through OpenGL all the same.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        }
        if (Renderer == nullptr) {
            Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (Renderer == nullptr) {
            return SDL_GetError();
        }
        SDL_StartTextInput();
        WakeEvent = SDL_RegisterEvents(1);
        return {};
    }
};

// One run of the player: the platform objects and the frame loop.
class Session final : public IScriptTarget {
public:
    Session(const PlayerOptions& options, Output& output, std::optional<Script> script)
        : _options(options), _output(output), _renderer(output.Renderer),
          _audio(Audio::Mixer(), output.Window != nullptr) {
        if (script) {
            // From the start on, so wait-until also sees the lines of the application's start.
            if (std::any_of(script->Commands().begin(), script->Commands().end(),
                            [](const ScriptCommand& command) {
                                return command.Kind == ScriptCommandKind::WaitUntil;
                            })) {
                _log.emplace(true);
            }
            _script.emplace(std::move(*script), *this);
        }
    }

    int ExitCode() const { return _exitCode; }
    std::uint64_t DrawnFrames() const { return _renderer.DrawnFrames(); }

    // Runs frames until the end; returns the frames run.
    std::int64_t RunFrames(PlayerLoop& loop, Storage::ApplicationFocus& focus) {
        _focus = &focus;
        const bool headless = _options.Headless;
        // Fast frames only for a run that ends by itself, or it would spin a core for nothing.
        const bool paced = !headless || !_options.Fast || (!_script && !_options.QuitAfterSeconds);
        PhaseSubscription fitCanvases =
            loop.AddPhaseHandler(PlayerLoopPhase::LateUpdate, [this] { FitCanvases(); });
        PhaseSubscription render = loop.AddPhaseHandler(PlayerLoopPhase::Render, [this] {
            _drew = _renderer.Render(_viewport, _forceRedraw);
            _forceRedraw = false;
        });
        if (_output.WakeEvent != 0 && _output.WakeEvent != static_cast<Uint32>(-1)) {
            loop.SetWakeHandler([type = _output.WakeEvent] {
                SDL_Event wake{};
                wake.type = type;
                SDL_PushEvent(&wake);
            });
        }
        int quietFrames = 0;
        double previousStart = SteadySeconds();
        double nextFrameDue = previousStart;
        double lastDelta = 0;
        while (!_quit && !Interrupted.load()) {
            const double frameStart = SteadySeconds();
            const double delta = headless ? FixedDelta : frameStart - previousStart;
            previousStart = frameStart;
            PollEvents();
            // From the second frame on, so the script sees the screen as drawn.
            if (_script && loop.FrameCount() > 0) {
                _script->Advance(loop.FrameCount() > 1 ? lastDelta : 0.0);
            }
            if (_quit) {
                break;
            }
            UpdateScreen();
            loop.RunFrame(delta);
            lastDelta = delta;
            _audio.Advance(delta);
            RecordFrameWork(SteadySeconds() - frameStart);
            if (_options.QuitAfterSeconds && loop.UnscaledTime() + 1e-9 >= *_options.QuitAfterSeconds) {
                break;
            }
            if (headless && _script && _script->Finished() && !_options.QuitAfterSeconds) {
                break;
            }
            if (paced && headless) {
                nextFrameDue = PaceHeadless(nextFrameDue + FixedDelta);
            } else if (paced &&
                       (_renderer.HasShownAnything() || loop.UnscaledTime() >= UnpacedStartSeconds)) {
                quietFrames = IsQuiet(loop) ? quietFrames + 1 : 0;
                if (quietFrames > QuietFramesBeforeSleep) {
                    Sleep(loop);
                } else {
                    Pace(frameStart);
                }
            }
        }
        return loop.FrameCount();
    }

    // One line at the end of a run, for soak runs that watch the frame budget.
    std::string FrameSummary() const {
        char text[160];
        std::snprintf(text, sizeof(text), "Frames: longest %.1f ms of work, %llu over %.0f ms",
                      _longestFrameWorkSeconds * 1000.0, static_cast<unsigned long long>(_framesOverBudget),
                      FrameBudgetSeconds * 1000.0);
        return text;
    }

    void WriteScreenshot(const std::filesystem::path& file) {
        const PixelImage image = _renderer.Capture();
        if (image.Pixels.empty()) {
            std::cerr << "companion: no frame to write to '" << file.string() << "': nothing was drawn yet\n";
            _exitCode = FailureExitCode;
            return;
        }
        try {
            PngFile::Write(file, image);
        } catch (const Exception& error) {
            std::cerr << "companion: " << error.what() << '\n';
            _exitCode = FailureExitCode;
        }
    }

    // Script commands, in canvas units.
    void PointerDown(glm::vec2 canvasPoint) override {
        if (auto* events = EventSystem::Current()) {
            events->PointerDown(ToScreen(canvasPoint));
        }
    }
    void PointerMove(glm::vec2 canvasPoint) override {
        if (auto* events = EventSystem::Current()) {
            events->PointerMove(ToScreen(canvasPoint));
        }
    }
    void PointerUp(glm::vec2 canvasPoint) override {
        if (auto* events = EventSystem::Current()) {
            events->PointerUp(ToScreen(canvasPoint));
        }
    }
    void TypeText(std::string_view text) override {
        if (InputField* field = FocusedField()) {
            field->ProcessText(text);
        }
    }
    void PressKey(InputKey key) override {
        if (InputField* field = FocusedField()) {
            field->ProcessKey(key);
        }
    }
    void TakeScreenshot(const std::filesystem::path& file) override { WriteScreenshot(file); }
    void Quit() override { _quit = true; }

    std::optional<glm::vec2> FindTapTarget(std::string_view target) override {
        const std::optional<glm::vec2> point = ScreenQuery::FindTapTarget(target, ScreenSize());
        if (!point) {
            return std::nullopt;
        }
        return *point * (static_cast<float>(CanvasWidth) / static_cast<float>(std::max(1, _viewport.w)));
    }
    bool ShowsText(std::string_view text) override { return ScreenQuery::ShowsText(text, ScreenSize()); }
    bool LogContains(std::string_view text) override {
        if (!_log) {
            return false;
        }
        for (LogEntry& entry : _log->TakeEntries()) {
            _logLines.push_back(std::string(LogTypeName(entry.Type)) + ": " + entry.Message);
        }
        const auto found = std::find_if(_logLines.begin(), _logLines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
        if (found != _logLines.end()) {
            _logLines.erase(_logLines.begin(), found + 1);
            return true;
        }
        if (_logLines.size() > MaxLogLines) {
            _logLines.erase(_logLines.begin(), _logLines.end() - MaxLogLines);
        }
        return false;
    }
    bool IsIdle() override {
        // The counters first: work they let go of has posted its follow-up by then.
        return HttpTransport::RunningExchanges() == 0 && ThreadPool::Shared().BusyJobs() == 0 &&
               (!TweenRunner::HasCurrent() || TweenRunner::Current().RunningCount() == 0);
    }
    void Fail(int line, const std::string& reason) override {
        std::cerr << "companion: " << _options.Script.string() << ": line " << line << ": " << reason << '\n';
        _exitCode = FailureExitCode;
        _quit = true;
    }

    void UpdateScreen() {
        int width = HeadlessWidth;
        int height = HeadlessHeight;
        Resolution display{HeadlessWidth, HeadlessHeight, RefreshRate{60, 1}};
        if (_output.Window != nullptr) {
            SDL_GetRendererOutputSize(_output.Renderer, &width, &height);
            SDL_DisplayMode mode{};
            if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_output.Window), &mode) == 0) {
                // A display that reports no rate gives 0/0, which reads as unknown.
                display = Resolution{mode.w, mode.h,
                                     RefreshRate{static_cast<std::uint32_t>(std::max(0, mode.refresh_rate)),
                                                 mode.refresh_rate > 0 ? 1U : 0U}};
            }
        }
        const SDL_Rect viewport = FitCanvas(width, height);
        if (viewport.w != _viewport.w || viewport.h != _viewport.h || viewport.x != _viewport.x ||
            viewport.y != _viewport.y) {
            _viewport = viewport;
            _forceRedraw = true;
        }
        if (Screen::Width() != _viewport.w || Screen::Height() != _viewport.h) {
            Screen::SetSize(_viewport.w, _viewport.h);
        }
        if (Screen::CurrentResolution() != display) {
            Screen::SetCurrentResolution(display);
        }
        if (Screen::Orientation() != ScreenOrientation::Portrait) {
            Screen::SetOrientation(ScreenOrientation::Portrait);
        }
        FitCanvases();
    }

private:
    void FitCanvases() {
        const glm::vec2 size{static_cast<float>(_viewport.w), static_cast<float>(_viewport.h)};
        for (Canvas* canvas : Canvas::ActiveCanvases()) {
            if (canvas->ScreenSize() != size) {
                canvas->SetScreenSize(size);
            }
        }
    }

    glm::vec2 ScreenSize() const {
        return {static_cast<float>(_viewport.w), static_cast<float>(_viewport.h)};
    }

    glm::vec2 ToScreen(glm::vec2 canvasPoint) const {
        return canvasPoint * (static_cast<float>(_viewport.w) / static_cast<float>(CanvasWidth));
    }

    // Output pixels (y down from the window's top) to screen (y up from the canvas's bottom).
    glm::vec2 FromWindow(int x, int y) const {
        int windowWidth = 1;
        int windowHeight = 1;
        int outputWidth = 1;
        int outputHeight = 1;
        SDL_GetWindowSize(_output.Window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(_output.Renderer, &outputWidth, &outputHeight);
        const float scaleX = static_cast<float>(outputWidth) / static_cast<float>(std::max(1, windowWidth));
        const float scaleY = static_cast<float>(outputHeight) / static_cast<float>(std::max(1, windowHeight));
        const float outputX = static_cast<float>(x) * scaleX;
        const float outputY = static_cast<float>(y) * scaleY;
        return {outputX - static_cast<float>(_viewport.x),
                static_cast<float>(_viewport.y + _viewport.h) - outputY};
    }

    static InputField* FocusedField() {
        EventSystem* events = EventSystem::Current();
        GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
        auto* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
        return field != nullptr && field->IsFocused() ? field : nullptr;
    }

    void PollEvents() {
        _hadEvents = false;
        if (_output.Window == nullptr) {
            return;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            _hadEvents = true;
            Handle(event);
        }
    }

    // Nothing the last frame did will change the next one: it drew nothing,
    // had no input, and the loop, the tweens and the script have nothing due.
    bool IsQuiet(const PlayerLoop& loop) const {
        return !_drew && !_hadEvents && !_pointerDown && !_script && loop.IdleSeconds() > 0 &&
               (!TweenRunner::HasCurrent() || TweenRunner::Current().RunningCount() == 0);
    }

    // Waits for an event (input, or posted work's wake event), the loop's
    // next delay or the heartbeat, whichever comes first, leaving the event
    // for PollEvents.
    void Sleep(PlayerLoop& loop) const {
        double seconds = HeartbeatSeconds;
        if (_options.QuitAfterSeconds) {
            seconds = std::min(seconds, std::max(0.0, *_options.QuitAfterSeconds - loop.UnscaledTime()));
        }
        loop.SetWakeOnPost(true);
        seconds = std::min(seconds, loop.IdleSeconds());
        if (seconds > 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
        }
        loop.SetWakeOnPost(false);
    }

    void Handle(const SDL_Event& event) {
        EventSystem* events = EventSystem::Current();
        switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                _focus->RaiseFocusChanged(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                _focus->RaiseFocusChanged(false);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                _forceRedraw = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && events != nullptr) {
                _pointerDown = true;
                _pointer = FromWindow(event.button.x, event.button.y);
                events->PointerDown(_pointer);
            }
            break;
        case SDL_MOUSEMOTION:
            _pointer = FromWindow(event.motion.x, event.motion.y);
            // A finger has no hover: only a held button moves the touch.
            if (_pointerDown && events != nullptr) {
                events->PointerMove(_pointer);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _pointerDown) {
                _pointerDown = false;
                _pointer = FromWindow(event.button.x, event.button.y);
                if (events != nullptr) {
                    events->PointerUp(_pointer);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (events != nullptr) {
                events->Scroll(_pointer, glm::vec2(event.wheel.preciseX, event.wheel.preciseY));
            }
            break;
        case SDL_TEXTINPUT:
            TypeText(event.text.text);
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key.keysym);
            break;
        default:
            break;
        }
    }

    void HandleKey(const SDL_Keysym& key) {
        const bool control = (key.mod & KMOD_CTRL) != 0;
        switch (key.sym) {
        case SDLK_BACKSPACE:
            PressKey(InputKey::Backspace);
            break;
        case SDLK_DELETE:
            PressKey(InputKey::Delete);
            break;
        case SDLK_LEFT:
            PressKey(InputKey::Left);
            break;
        case SDLK_RIGHT:
            PressKey(InputKey::Right);
            break;
        case SDLK_HOME:
            PressKey(InputKey::Home);
            break;
        case SDLK_END:
            PressKey(InputKey::End);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            PressKey(InputKey::Return);
            break;
        case SDLK_v:
            if (control) {
                PressKey(InputKey::Paste);
            }
            break;
        default:
            break;
        }
    }

    // Sleeps until `due`, the wall-clock time of the next headless frame, so
    // the fixed clock never runs ahead of real time; returns the due time
    // the schedule goes on from.
    static double PaceHeadless(double due) {
        const double now = SteadySeconds();
        if (due > now) {
            std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
            return due;
        }
        return now - due > MaxLagSeconds ? now : due;
    }

    // Sleeps out the rest of the frame at the target frame rate (the
    // display's rate when the app leaves it to the player).
    void Pace(double frameStart) const {
        double rate = TargetFrameRate();
        if (rate <= 0) {
            rate = Screen::CurrentResolution().refreshRateRatio.Value();
        }
        if (!std::isfinite(rate) || rate <= 0) {
            rate = 60;
        }
        const double remaining = frameStart + 1.0 / rate - SteadySeconds();
        if (remaining > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
        }
    }

    const PlayerOptions& _options;
    Output& _output;
    CanvasRenderer _renderer;
    AudioOutput _audio;
    std::optional<LogCapture> _log;
    std::vector<std::string> _logLines;
    std::optional<ScriptRunner> _script;
    Storage::ApplicationFocus* _focus = nullptr;
    SDL_Rect _viewport{0, 0, HeadlessWidth, HeadlessHeight};
    bool _forceRedraw = true;
    bool _drew = true;
    bool _hadEvents = false;
    bool _quit = false;
    double _longestFrameWorkSeconds = 0;
    std::uint64_t _framesOverBudget = 0;

    void RecordFrameWork(double seconds) {
        _longestFrameWorkSeconds = std::max(_longestFrameWorkSeconds, seconds);
        _framesOverBudget += seconds > FrameBudgetSeconds ? 1 : 0;
    }
    bool _pointerDown = false;
    glm::vec2 _pointer{0.0f};
    int _exitCode = 0;
};

// Puts the system clipboard behind Platform::Clipboard while a window is open.
class SystemClipboard {
public:
    explicit SystemClipboard(bool enabled) : _enabled(enabled) {
        if (!_enabled) {
            return;
        }
        Clipboard::SetBackend(
            Clipboard::Backend{[] {
                                   char* text = SDL_GetClipboardText();
                                   std::string copy = text != nullptr ? text : "";
                                   SDL_free(text);
                                   return copy;
                               },
                               [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
    }
    ~SystemClipboard() {
        if (_enabled) {
            Clipboard::SetBackend({});
        }
    }
    SystemClipboard(const SystemClipboard&) = delete;
    SystemClipboard& operator=(const SystemClipboard&) = delete;

private:
    bool _enabled;
};

} // namespace

Player::Player(PlayerOptions options, std::filesystem::path assetsFolder)
    : _options(std::move(options)), _assetsFolder(std::move(assetsFolder)) {}

PlayerRunResult Player::Run(const ApplicationStart& start) {
    PlayerRunResult result;
    std::optional<Script> script;
    if (!_options.Script.empty()) {
        try {
            script = Script::Load(_options.Script);
        } catch (const Exception& error) {
            std::cerr << "companion: " << error.what() << '\n';
            result.ExitCode = UsageExitCode;
            return result;
        }
    }

    Output output;
    if (_options.Headless) {
        if (std::string failure = output.OpenOffscreen(); !failure.empty()) {
            std::cerr << "companion: cannot render offscreen: " << failure << '\n';
            result.ExitCode = FailureExitCode;
            return result;
        }
    } else if (std::string failure = output.OpenWindow(); !failure.empty()) {
        ShowNoDisplay(failure);
        return result;
    }

    try {
        if (!_options.CameraImage.empty()) {
            CameraDevices::SetSourceImage(_options.CameraImage);
        } else if (!_options.CameraVideo.empty()) {
            CameraDevices::SetSourceVideo(_options.CameraVideo);
        } else {
            CameraDevices::AddCaptureDevices();
        }
    } catch (const Exception& error) {
        std::cerr << "companion: " << error.what() << '\n';
        result.ExitCode = UsageExitCode;
        return result;
    }
    if (!_options.DataDir.empty()) {
        Storage::SetPersistentDataPath(_options.DataDir);
    }

    Interrupted.store(false);
    auto previousInterrupt = std::signal(SIGINT, OnInterrupt);
    auto previousTerminate = std::signal(SIGTERM, OnInterrupt);

    Debug::DefaultLogger();
    ThreadPool::Shared();
    {
        PlayerLoop loop;
        if (!_options.Headless) {
            loop.SetRealtimeSource([origin = SteadySeconds()] { return SteadySeconds() - origin; });
        }
        SceneManager scenes(loop);
        TweenRunner tweens(loop);
        AssetCatalogue catalogue(_assetsFolder);
        auto assets = std::make_shared<AssetSystem>(catalogue, scenes);
        auto settings = std::make_shared<Storage::PlayerSettings>(Storage::PersistentDataPath());
        auto focus = std::make_shared<Storage::ApplicationFocus>();
        SystemClipboard clipboard(output.Window != nullptr);
        Session session(_options, output, std::move(script));
        session.UpdateScreen();

        PlayerContext context{_options, _assetsFolder, loop, scenes, catalogue, assets, settings, focus};
        std::function<void()> stop;
        bool started = false;
        try {
            stop = start ? start(context) : std::function<void()>();
            started = true;
        } catch (const std::exception& error) {
            Debug::LogException(error);
            std::cerr << "companion: the application failed to start: " << error.what() << '\n';
            result.ExitCode = FailureExitCode;
        }
        if (started) {
            result.Frames = session.RunFrames(loop, *focus);
            Debug::Log(session.FrameSummary());
            if (!_options.Screenshot.empty()) {
                session.WriteScreenshot(_options.Screenshot);
            }
            result.ExitCode = session.ExitCode();
        }
        result.DrawnFrames = session.DrawnFrames();
        if (stop) {
            try {
                stop();
            } catch (const std::exception& error) {
                Debug::LogException(error);
                result.ExitCode = FailureExitCode;
            }
        }
        settings->Save();
        Audio::Mixer().StopAll();
        assets.reset();
    }
    std::signal(SIGINT, previousInterrupt);
    std::signal(SIGTERM, previousTerminate);
    CameraDevices::ClearSources();
    return result;
}

} // namespace Platform

// The signed-in home tab in the whole program (SignedInApp), release build,
// at the default window's size:
// - a frame's main-thread time while a finger scrolls the feed and its ten
//   cards load their pictures (worst and median frame of the run);
// - switching tabs: a tap on a dock button until the new tab is shown and
//   the old one gone, through the real dock, HandleCategoryState and tab
//   states; frames run with a half-second step so that every fade ends in
//   the frame after it starts, and only the frames' own work is counted;
// - a full frame of the home drawn by the software renderer.

#include "ApplicationUI/IApplicationUI.h"
#include "ApplicationUI/States/BonusesWindowState.h"
#include "ApplicationUI/States/CasinoWindowState.h"
#include "ApplicationUI/States/ChatWindowState.h"
#include "ApplicationUI/States/MainWindowState.h"
#include "BonusesWindow/IBonusesWindow.h"
#include "CasinoWindow/ICasino.h"
#include "Chat/IChat.h"
#include "FeedWindow/IFeed.h"
#include "MainWindow/IMainWindow.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Player/ScreenQuery.h"
#include "Platform/UI/EventSystem.h"
#include "SignedInApp.h"
#include "UI/Window/IWindowService.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <set>

namespace Companion::Bench {

namespace {

using Platform::TypeKey;

constexpr double FrameSeconds = 1.0 / 60;
const glm::vec2 ScreenSize{static_cast<float>(SignedInApp::Viewport.w),
                           static_cast<float>(SignedInApp::Viewport.h)};

// The windows the window service opened and closed since the last Clear.
class WindowLog {
public:
    explicit WindowLog(IWindowService& windows)
        : _opened(windows.Opened().Add([this](const TypeKey* key) { _openedKeys.insert(key); })),
          _closed(windows.Closed().Add([this](const TypeKey* key) { _closedKeys.insert(key); })) {}

    void Clear() {
        _openedKeys.clear();
        _closedKeys.clear();
    }
    bool Opened(const std::vector<const TypeKey*>& keys) const { return Contains(_openedKeys, keys); }
    bool Closed(const std::vector<const TypeKey*>& keys) const { return Contains(_closedKeys, keys); }

private:
    static bool Contains(const std::set<const TypeKey*>& seen, const std::vector<const TypeKey*>& keys) {
        return std::all_of(keys.begin(), keys.end(), [&](const TypeKey* key) { return seen.count(key) > 0; });
    }

    std::set<const TypeKey*> _openedKeys;
    std::set<const TypeKey*> _closedKeys;
    Platform::EventConnection _opened;
    Platform::EventConnection _closed;
};

// The signed-in program on its home tab: the home and the feed shown.
struct HomeTab {
    SignedInApp App;
    std::shared_ptr<Platform::LifetimeScope> Scope;
    std::shared_ptr<IWindowService> Windows;
    std::shared_ptr<IApplicationUI> Machine;
    std::optional<WindowLog> Log;
    std::string Failure;

    explicit HomeTab(bool drawn, double pictureLatency = 0.5) : App(drawn, pictureLatency) {
        if (!App.RunUntil([this] { return (Scope = App.SceneScope()) != nullptr; })) {
            Failure = "the scene never loaded";
            return;
        }
        Windows = Scope->Resolve<IWindowService>();
        Machine = Scope->Resolve<IApplicationUI>();
        Log.emplace(*Windows);
        if (!App.RunUntil([this] {
                return Log->Opened({Platform::KeyOf<IMainWindow>(), Platform::KeyOf<IFeed>()});
            })) {
            Failure = "the home tab never showed";
        }
    }

    template <class TState> bool InState() const {
        const auto request = Machine->CurrentRequest();
        return request && request->GetStateType() == Veltrane::StateType::Of<TState>() && request->InState();
    }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A finger flicking the feed upwards once a second: down, 12 frames of
// 30 px each, up, then the scroll view's own inertia.
void Flick(int frame) {
    Platform::EventSystem* events = Platform::EventSystem::Current();
    if (events == nullptr) {
        return;
    }
    constexpr float X = SignedInApp::Viewport.w / 2.0F;
    constexpr float Y = 250;
    const int step = frame % 60;
    if (step == 0) {
        events->PointerDown({X, Y});
    } else if (step <= 12) {
        events->PointerMove({X, Y + 30.0F * static_cast<float>(step)});
    } else if (step == 13) {
        events->PointerUp({X, Y + 30.0F * 12});
    }
}

// Frames of the home at 60 Hz on the wall clock while the feed is flicked
// and its pictures come in, from the home shown until the ten pictures are
// in and a further second has gone by.
void HomeFrameWhileFeedLoads(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    for (auto _ : state) {
        HomeTab home(drawn);
        if (!home.Failure.empty()) {
            state.SkipWithError(home.Failure.c_str());
            return;
        }
        const int picturesBefore = home.App.Pictures().Served();
        std::vector<double> frames;
        double worstWall = 0;
        int lastFrame = 60 * 20;
        auto due = std::chrono::steady_clock::now();
        for (int frame = 0; frame < lastFrame; ++frame) {
            const auto wallStart = std::chrono::steady_clock::now();
            const double start = ThreadSeconds();
            Flick(frame);
            home.App.Loop().RunFrame(FrameSeconds);
            frames.push_back(ThreadSeconds() - start);
            worstWall =
                std::max(worstWall,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
            if (home.App.Pictures().Served() == FeedPictures::Count && lastFrame == 60 * 20) {
                lastFrame = frame + 60;
            }
            due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(FrameSeconds));
            std::this_thread::sleep_until(due);
        }
        if (home.App.Pictures().Served() != FeedPictures::Count) {
            state.SkipWithError("the feed's ten pictures did not all load");
            return;
        }
        const double median = Median(frames);
        state.SetIterationTime(median);
        state.counters["median_frame_ms"] = median * 1e3;
        state.counters["worst_frame_ms"] = *std::max_element(frames.begin(), frames.end()) * 1e3;
        // Wall-clock time includes waits for the thread pool's helpers and
        // the machine's other load.
        state.counters["worst_frame_wall_ms"] = worstWall * 1e3;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["pictures_before"] = picturesBefore;
    }
}
BENCHMARK(HomeFrameWhileFeedLoads)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A tab: its dock button, the windows it shows, its state and what it
// has loaded when it is fully shown.
struct Tab {
    const char* Button;
    std::vector<const TypeKey*> Windows;
    bool (HomeTab::*InState)() const;
    std::function<bool(Platform::LifetimeScope&)> Loaded;
};

Tab HomeTabs() {
    return {"Home",
            {Platform::KeyOf<IMainWindow>(), Platform::KeyOf<IFeed>()},
            &HomeTab::InState<MainWindowState>,
            [](Platform::LifetimeScope& scope) { return scope.Resolve<IFeed>()->FeedData().Count() > 0; }};
}
Tab BonusesTab() {
    return {"Bonuses",
            {Platform::KeyOf<IBonusesWindow>()},
            &HomeTab::InState<BonusesWindowState>,
            [](Platform::LifetimeScope& scope) {
                const auto bonuses = scope.Resolve<IBonusesWindow>();
                return bonuses->IsInitialized().Value() && bonuses->Promocodes().Count() > 0;
            }};
}
Tab CasinoTab() {
    return {
        "Casino",
        {Platform::KeyOf<ICasino>()},
        &HomeTab::InState<CasinoWindowState>,
        [](Platform::LifetimeScope& scope) { return scope.Resolve<ICasino>()->CasinoItems().Count() > 0; }};
}
Tab ChatTab() {
    return {"Chat",
            {Platform::KeyOf<IChat>()},
            &HomeTab::InState<ChatWindowState>,
            [](Platform::LifetimeScope& scope) {
                const auto chat = scope.Resolve<IChat>();
                return !chat->ShouldShowLoading().Value() && chat->Messages().Count() > 0;
            }};
}

// Taps `to`'s dock button and runs frames until its windows are shown,
// `from`'s are closed, its state runs and its content has loaded (pictures
// already seen come from memory); the main-thread time of the tap and of
// those frames, or a negative value when the switch never ends.
double Switch(HomeTab& home, const Tab& from, const Tab& to, int& frames) {
    const std::optional<glm::vec2> button = Platform::ScreenQuery::FindTapTarget(to.Button, ScreenSize);
    if (!button) {
        return -1;
    }
    home.Log->Clear();
    Platform::EventSystem* events = Platform::EventSystem::Current();
    double work = 0;
    const auto frame = [&](bool release) {
        const double start = ThreadSeconds();
        if (release) {
            events->PointerUp(*button);
        }
        home.App.Loop().RunFrame(0.5);
        work += ThreadSeconds() - start;
        ++frames;
    };
    {
        const double start = ThreadSeconds();
        events->PointerDown(*button);
        work += ThreadSeconds() - start;
    }
    frame(true);
    // Frames come at 60 Hz on the wall clock, as in a window, so the
    // network's and the thread pool's part takes as many frames as it would.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto due = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        if (home.Log->Opened(to.Windows) && home.Log->Closed(from.Windows) && (home.*to.InState)() &&
            to.Loaded(*home.Scope)) {
            return work;
        }
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(FrameSeconds));
        std::this_thread::sleep_until(due);
        frame(false);
    }
    std::fprintf(stderr, "%s: opened %d closed %d state %d loaded %d exchanges %zu pool %zu\n", to.Button,
                 home.Log->Opened(to.Windows), home.Log->Closed(from.Windows), (home.*to.InState)(),
                 to.Loaded(*home.Scope), Platform::HttpTransport::RunningExchanges(),
                 Platform::ThreadPool::Shared().BusyJobs());
    home.App.PrintLog();
    return -1;
}

// One switch measured per iteration; the way back is not.
void TabSwitch(benchmark::State& state, Tab (*fromTab)(), Tab (*toTab)()) {
    const Tab from = fromTab();
    const Tab to = toTab();
    const Tab home = HomeTabs();
    HomeTab app(false, 0);
    if (!app.Failure.empty()) {
        state.SkipWithError(app.Failure.c_str());
        return;
    }
    int frames = 0;
    const auto go = [&](const Tab& previous, const Tab& next) {
        if (Switch(app, previous, next, frames) < 0) {
            state.SkipWithError((std::string("the switch to ") + next.Button + " never ended").c_str());
            return false;
        }
        return true;
    };
    // Each tab once, so pictures and fonts are loaded before the timing.
    if (!go(home, BonusesTab()) || !go(BonusesTab(), CasinoTab()) || !go(CasinoTab(), ChatTab()) ||
        !go(ChatTab(), home) || (from.Button != home.Button && !go(home, from))) {
        return;
    }
    frames = 0;
    std::vector<double> switches;
    for (auto _ : state) {
        const double work = Switch(app, from, to, frames);
        if (work < 0) {
            state.SkipWithError("the switch never ended");
            return;
        }
        switches.push_back(work);
        state.SetIterationTime(work);
        int ignored = 0;
        if (Switch(app, to, from, ignored) < 0) {
            state.SkipWithError("the way back never ended");
            return;
        }
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = *std::max_element(switches.begin(), switches.end()) * 1e3;
}
BENCHMARK_CAPTURE(TabSwitch, HomeToBonuses, HomeTabs, BonusesTab)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TabSwitch, BonusesToCasino, BonusesTab, CasinoTab)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TabSwitch, CasinoToChat, CasinoTab, ChatTab)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TabSwitch, ChatToHome, ChatTab, HomeTabs)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A full frame of the home drawn by the software renderer, everything on
// it drawn again (as after a change that touches the whole screen): at the
// top, and flicked down to the feed's cards with their pictures in.
void SoftwareDrawnHomeFrame(benchmark::State& state) {
    HomeTab home(true, 0);
    if (!home.Failure.empty()) {
        state.SkipWithError(home.Failure.c_str());
        return;
    }
    if (!home.App.RunUntil([&] { return home.App.Pictures().Served() >= 3; })) {
        state.SkipWithError("the first feed pictures never came");
        return;
    }
    if (state.range(0) != 0) {
        for (int frame = 0; frame < 14; ++frame) {
            Flick(frame);
            home.App.Loop().RunFrame(FrameSeconds);
        }
    }
    // Until the pictures are in and the scroll has stopped.
    for (int frame = 0; frame < 240; ++frame) {
        home.App.WaitForWork(0.005);
        home.App.Loop().RunFrame(FrameSeconds);
    }
    home.App.SetForceDraw(true);
    std::vector<double> renders;
    for (auto _ : state) {
        home.App.Loop().RunFrame(FrameSeconds);
        renders.push_back(home.App.LastRenderSeconds());
    }
    state.counters["drawing_ms"] = Median(renders) * 1e3;
    // What was drawn, for a look by eye.
    if (const char* folder = std::getenv("COMPANION_KEEP_SCREENSHOTS")) {
        Platform::PngFile::Write(std::filesystem::path(folder) /
                                     ("home-bench-feed-" + std::to_string(state.range(0)) + ".png"),
                                 home.App.Renderer()->Capture());
    }
}
BENCHMARK(SoftwareDrawnHomeFrame)
    ->ArgName("feed")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Companion::Bench

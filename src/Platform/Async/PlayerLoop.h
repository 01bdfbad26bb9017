#pragma once

// The main loop of the player. One PlayerLoop runs on the main thread:
// constructing it makes it the current loop of that thread. Everything here
// except Post is main-thread only (checked in debug builds).
//
// Each RunFrame: drain work posted from other threads, advance time, then
// the Update, LateUpdate, PreRender (layout), Render and EndOfFrame phases.
// In each phase the subscribed handlers run first (in subscription order),
// then the waits due in that phase. A handler or posted work that throws is
// reported as an unobserved exception (see Forget.h) and the frame goes on.
//
// Destroying the loop cancels every pending wait (each awaiter resumes with
// OperationCanceledException) and runs the work posted meanwhile, so no
// suspended coroutine is left behind; one that swallows the cancellation
// and waits again, over and over, is given up after a bounded number of
// rounds (its frame then stays allocated).

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <array>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#define PLATFORM_ASSERT_MAIN_THREAD()                                                                        \
    assert(::Platform::PlayerLoop::HasCurrent() && "must be called on the main thread")

namespace Platform {

enum class PlayerLoopPhase { Update, LateUpdate, PreRender, Render, EndOfFrame };

inline constexpr int PlayerLoopPhaseCount = 5;

class PlayerLoop;

namespace Detail {

// A wait the loop resolves: a task state completed by the loop (when Poll
// says so) or earlier by cancellation.
class LoopWait : public TaskState<void> {
public:
    // Called once in each run of the wait's phase; true completes the wait.
    virtual bool Poll() { return true; }
    // How long a loop with nothing else to do may leave the wait unpolled,
    // in seconds of unscaled time: 0 (the default) for a wait that looks at
    // something every frame, the time left for a delay, infinity for one
    // that takes whichever frame comes next.
    virtual double IdleSeconds(const PlayerLoop& /*loop*/) const { return 0; }

    // Cancels the wait; disposed by the loop before it lets the wait go.
    CancellationTokenRegistration registration;
};

struct PhaseHandlerEntry {
    std::function<void()> handler;
    bool alive = true;
};

} // namespace Detail

// Keeps a phase handler subscribed; disposing or destroying it removes the
// handler (safe inside the handler itself and after the loop is gone).
class PhaseSubscription {
public:
    PhaseSubscription() = default;
    explicit PhaseSubscription(std::weak_ptr<Detail::PhaseHandlerEntry> entry) : _entry(std::move(entry)) {}
    PhaseSubscription(PhaseSubscription&&) noexcept = default;
    PhaseSubscription& operator=(PhaseSubscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _entry = std::move(other._entry);
        }
        return *this;
    }
    PhaseSubscription(const PhaseSubscription&) = delete;
    PhaseSubscription& operator=(const PhaseSubscription&) = delete;
    ~PhaseSubscription() { Dispose(); }

    void Dispose() noexcept {
        if (auto entry = _entry.lock()) {
            entry->alive = false;
        }
        _entry.reset();
    }

private:
    std::weak_ptr<Detail::PhaseHandlerEntry> _entry;
};

// A handle other threads keep to post to a loop that may be destroyed
// before them (a network thread finishing an exchange after its test or
// scene is gone). Posting after the loop's end drops the work.
class LoopPoster {
public:
    // Any thread. False when the loop is gone and `work` was dropped.
    bool Post(std::function<void()> work);

private:
    friend class PlayerLoop;
    std::mutex _mutex;
    class PlayerLoop* _loop = nullptr;
};

class PlayerLoop {
public:
    PlayerLoop();
    ~PlayerLoop();
    PlayerLoop(const PlayerLoop&) = delete;
    PlayerLoop& operator=(const PlayerLoop&) = delete;

    // The loop of the calling thread; asserts (debug) that there is one.
    static PlayerLoop& Current();
    static bool HasCurrent() noexcept;

    // True on the thread that owns this loop.
    bool IsMainThread() const noexcept;

    // Queues work for the next posted-work phase. Any thread; work posted
    // while the queue drains runs in the following frame.
    void Post(std::function<void()> work);
    // The loop's poster, for threads that may outlive it.
    const std::shared_ptr<LoopPoster>& Poster() const noexcept { return _poster; }

    // How long the loop may go without a frame when nothing outside it
    // happens (seconds of unscaled time): 0 with posted work or a wait that
    // looks at something every frame, the time left for the earliest delay,
    // infinity when nothing is due. Main thread.
    double IdleSeconds() const noexcept;
    // `wake` is called on the posting thread for work posted while waking is
    // on: a player that sleeps between frames ends its sleep there. Set it
    // before other threads post; turn waking on before asking IdleSeconds
    // and sleeping, off after (main thread).
    void SetWakeHandler(std::function<void()> wake) { _wake = std::move(wake); }
    void SetWakeOnPost(bool wake) noexcept { _wakeOnPost.store(wake); }

    // Runs one frame; `unscaledDeltaSeconds` is the time since the last one.
    void RunFrame(double unscaledDeltaSeconds);

    // Calls `handler` in every run of `phase` from the next one on (a handler
    // added during a phase first runs in the next frame).
    [[nodiscard]] PhaseSubscription AddPhaseHandler(PlayerLoopPhase phase, std::function<void()> handler);

    // Replaces the realtime clock: by default realtime advances by the
    // unscaled delta of each frame; the player sets a steady clock here.
    void SetRealtimeSource(std::function<double()> source);

    // Time as of the current frame (see Time.h for the meanings).
    double DeltaTime() const noexcept { return _deltaTime; }
    double UnscaledDeltaTime() const noexcept { return _unscaledDeltaTime; }
    double TimeSinceStart() const noexcept { return _time; }
    double UnscaledTime() const noexcept { return _unscaledTime; }
    double RealtimeSinceStartup() const noexcept { return _realtime; }
    std::int64_t FrameCount() const noexcept { return _frameCount; }
    float TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(float scale);

    // Engine-internal: resolves `wait` in the next run of `phase` (the loop
    // takes one reference). During shutdown the wait is cancelled.
    void AddWait(PlayerLoopPhase phase, Detail::LoopWait* wait);

private:
    void DrainPosted();
    void RunPhase(PlayerLoopPhase phase);
    bool CancelAllWaits();

    std::thread::id _owner;
    std::shared_ptr<LoopPoster> _poster;
    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _draining;
    std::atomic<bool> _hasPosted{false};
    std::function<void()> _wake;
    std::atomic<bool> _wakeOnPost{false};

    std::array<std::vector<std::shared_ptr<Detail::PhaseHandlerEntry>>, PlayerLoopPhaseCount> _handlers;
    std::array<std::vector<Detail::LoopWait*>, PlayerLoopPhaseCount> _waits;
    std::vector<Detail::LoopWait*> _runningWaits;

    std::function<double()> _realtimeSource;
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    double _realtime = 0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0F;
};

} // namespace Platform

#include "Platform/Async/PlayerLoop.h"

#include "Platform/Async/Forget.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <limits>

namespace Platform {

namespace {

thread_local PlayerLoop* t_current = nullptr;

// The loop that continuations finishing on other threads are posted to.
std::mutex s_mainMutex;
PlayerLoop* s_main = nullptr;

constexpr int MaxShutdownRounds = 1000;

// One failing piece of frame work must not stop the others or the loop.
void RunReported(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) {
        ReportUnobservedException(std::current_exception());
    }
}

} // namespace

namespace Detail {

bool IsCanceledException(const std::exception_ptr& exception) noexcept {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool TaskStateBase::TrySetCanceled() noexcept {
    return TrySetException(std::make_exception_ptr(OperationCanceledException()));
}

std::coroutine_handle<> DispatchContinuations(TaskContinuation* list, bool keepLast) noexcept {
    if (list == nullptr) {
        return std::noop_coroutine();
    }
    if (t_current == nullptr) {
        std::unique_lock lock(s_mainMutex);
        if (s_main != nullptr) {
            // Posting under the lock keeps the loop alive until it is queued.
            for (TaskContinuation* node = list; node != nullptr;) {
                std::coroutine_handle<> handle = node->handle;
                node = node->next;
                s_main->Post([handle] { handle.resume(); });
            }
            return std::noop_coroutine();
        }
    }
    while (list->next != nullptr) {
        // Read `next` first: resuming may free the node's frame.
        TaskContinuation* next = list->next;
        list->handle.resume();
        list = next;
    }
    if (keepLast) {
        return list->handle;
    }
    list->handle.resume();
    return std::noop_coroutine();
}

} // namespace Detail

bool LoopPoster::Post(std::function<void()> work) {
    std::unique_lock lock(_mutex);
    if (_loop == nullptr) {
        lock.unlock();
        // Dropped outside the lock: the work's captures may post again.
        work = nullptr;
        return false;
    }
    _loop->Post(std::move(work));
    return true;
}

PlayerLoop::PlayerLoop() : _owner(std::this_thread::get_id()), _poster(std::make_shared<LoopPoster>()) {
    _poster->_loop = this;
    assert(t_current == nullptr && "one PlayerLoop per thread");
    t_current = this;
    std::lock_guard lock(s_mainMutex);
    s_main = this;
}

PlayerLoop::~PlayerLoop() {
    {
        // From here on other threads' posts through the poster are dropped;
        // work already queued is still drained below.
        std::lock_guard lock(_poster->_mutex);
        _poster->_loop = nullptr;
    }
    // Waits started while shutting down are cancelled in the next round, so a
    // coroutine that keeps waiting after cancellation cannot recurse forever;
    // after the last round it is abandoned (its frame stays allocated).
    for (int round = 0; round < MaxShutdownRounds; ++round) {
        DrainPosted();
        bool cancelled = CancelAllWaits();
        bool posted;
        {
            std::lock_guard lock(_postMutex);
            posted = !_posted.empty();
        }
        if (!cancelled && !posted) {
            break;
        }
    }
    for (auto& waits : _waits) {
        for (Detail::LoopWait* wait : waits) {
            wait->registration.Dispose();
            wait->Release();
        }
        waits.clear();
    }
    {
        std::lock_guard lock(s_mainMutex);
        if (s_main == this) {
            s_main = nullptr;
        }
    }
    if (t_current == this) {
        t_current = nullptr;
    }
}

PlayerLoop& PlayerLoop::Current() {
    assert(t_current != nullptr && "no PlayerLoop on this thread");
    if (t_current == nullptr) {
        throw InvalidOperationException("There is no PlayerLoop on this thread.");
    }
    return *t_current;
}

bool PlayerLoop::HasCurrent() noexcept {
    return t_current != nullptr;
}

bool PlayerLoop::IsMainThread() const noexcept {
    return t_current == this;
}

void PlayerLoop::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_postMutex);
        _posted.push_back(std::move(work));
        // Ordered with the sleeper's flag and check: one of the two sees the other.
        _hasPosted.store(true, std::memory_order_seq_cst);
    }
    if (_wakeOnPost.load(std::memory_order_seq_cst) && _wake) {
        _wake();
    }
}

double PlayerLoop::IdleSeconds() const noexcept {
    if (_hasPosted.load(std::memory_order_seq_cst)) {
        return 0;
    }
    double seconds = std::numeric_limits<double>::infinity();
    for (const auto& waits : _waits) {
        for (const Detail::LoopWait* wait : waits) {
            seconds = std::min(seconds, wait->IdleSeconds(*this));
        }
    }
    return seconds;
}

void PlayerLoop::DrainPosted() {
    // Frames without posted work do not touch the producers' lock.
    if (!_hasPosted.load(std::memory_order_acquire)) {
        return;
    }
    {
        std::lock_guard lock(_postMutex);
        _draining.swap(_posted);
        _hasPosted.store(false, std::memory_order_relaxed);
    }
    // Index loop: the vector is not touched by Post while we run it.
    for (std::size_t index = 0; index < _draining.size(); ++index) {
        std::function<void()> work = std::move(_draining[index]);
        RunReported(work);
    }
    _draining.clear();
}

void PlayerLoop::RunFrame(double unscaledDeltaSeconds) {
    assert(IsMainThread());
    DrainPosted();

    _unscaledDeltaTime = unscaledDeltaSeconds;
    _deltaTime = unscaledDeltaSeconds * static_cast<double>(_timeScale);
    _time += _deltaTime;
    _unscaledTime += unscaledDeltaSeconds;
    _realtime = _realtimeSource ? _realtimeSource() : _realtime + unscaledDeltaSeconds;
    ++_frameCount;

    for (int phase = 0; phase < PlayerLoopPhaseCount; ++phase) {
        RunPhase(static_cast<PlayerLoopPhase>(phase));
    }
}

void PlayerLoop::RunPhase(PlayerLoopPhase phase) {
    auto index = static_cast<std::size_t>(phase);
    auto& handlers = _handlers[index];
    // Handlers added meanwhile sit past `count` and wait for the next frame.
    std::size_t count = handlers.size();
    for (std::size_t position = 0; position < count; ++position) {
        std::shared_ptr<Detail::PhaseHandlerEntry> entry = handlers[position];
        if (entry->alive) {
            RunReported(entry->handler);
        }
    }
    std::erase_if(handlers, [](const auto& entry) { return !entry->alive; });

    // Waits added while these run belong to the next run of the phase.
    _runningWaits.swap(_waits[index]);
    std::vector<Detail::LoopWait*> running = std::move(_runningWaits);
    _runningWaits.clear();
    auto& kept = _waits[index];
    for (Detail::LoopWait* wait : running) {
        if (wait->IsCompleted()) {
            wait->registration.Dispose();
            wait->Release();
            continue;
        }
        bool done = false;
        try {
            done = wait->Poll();
        } catch (...) {
            wait->registration.Dispose();
            wait->TrySetException(std::current_exception());
            wait->Release();
            continue;
        }
        if (done) {
            wait->registration.Dispose();
            wait->TrySetResult();
            wait->Release();
        } else {
            kept.push_back(wait);
        }
    }
    running.clear();
    _runningWaits = std::move(running);
}

bool PlayerLoop::CancelAllWaits() {
    bool any = false;
    for (auto& waits : _waits) {
        std::vector<Detail::LoopWait*> pending = std::move(waits);
        waits.clear();
        for (Detail::LoopWait* wait : pending) {
            any = true;
            wait->registration.Dispose();
            wait->TrySetCanceled();
            wait->Release();
        }
    }
    return any;
}

PhaseSubscription PlayerLoop::AddPhaseHandler(PlayerLoopPhase phase, std::function<void()> handler) {
    assert(IsMainThread());
    auto entry = std::make_shared<Detail::PhaseHandlerEntry>();
    entry->handler = std::move(handler);
    _handlers[static_cast<std::size_t>(phase)].push_back(entry);
    return PhaseSubscription(entry);
}

void PlayerLoop::SetRealtimeSource(std::function<double()> source) {
    assert(IsMainThread());
    _realtimeSource = std::move(source);
    if (_realtimeSource) {
        _realtime = _realtimeSource();
    }
}

void PlayerLoop::SetTimeScale(float scale) {
    assert(IsMainThread());
    if (!(scale >= 0.0F)) {
        throw ArgumentOutOfRangeException("scale", std::to_string(scale), "Time scale cannot be negative.");
    }
    _timeScale = scale;
}

void PlayerLoop::AddWait(PlayerLoopPhase phase, Detail::LoopWait* wait) {
    assert(IsMainThread());
    wait->AddRef();
    _waits[static_cast<std::size_t>(phase)].push_back(wait);
}

} // namespace Platform

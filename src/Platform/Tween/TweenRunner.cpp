/*
 * Keeps the list of running tweens and advances them once per Update phase. Start writes the first
 * value and queues the tween, RunUpdate advances the queued ones and then drops those that ended.
 * Setters and awaiters run inside these calls and may start or cancel tweens, so the loops are
 * written to tolerate changes to the list.
 */
#include "Platform/Tween/TweenRunner.h"

#include "Platform/Tween/TweenState.h"

#include <algorithm>
#include <cassert>

namespace Platform {

namespace {
thread_local TweenRunner* currentRunner = nullptr;
}

// Runners nest like a stack on their thread: each remembers the one before it and puts it back
// when destroyed, so they must be destroyed in reverse order.
TweenRunner::TweenRunner(PlayerLoop& loop) : _loop(&loop), _previous(currentRunner) {
    currentRunner = this;
    _update = loop.AddPhaseHandler(PlayerLoopPhase::Update, [this] { RunUpdate(); });
}

TweenRunner::~TweenRunner() {
    _update.Dispose();
    // Cancelling resumes awaiters, which may start new tweens. Walking a local list keeps such
    // additions from invalidating the loop.
    auto tweens = std::move(_tweens);
    for (const auto& tween : tweens) {
        tween->Cancel();
    }
    currentRunner = _previous;
}

TweenRunner& TweenRunner::Current() {
    assert(currentRunner != nullptr && "no TweenRunner on this thread");
    return *currentRunner;
}

bool TweenRunner::HasCurrent() noexcept {
    return currentRunner != nullptr;
}

void TweenRunner::Start(const std::shared_ptr<Detail::TweenState>& state) {
    PLATFORM_ASSERT_MAIN_THREAD();
    // RunUpdate compares this with its own frame, so a tween started during a frame is not
    // advanced until a later one.
    state->StartFrame = _loop->FrameCount();
    if (!state->IsRunning()) {
        return;
    }
    if (state->OwnerGone()) {
        state->Cancel();
        return;
    }
    if (state->Duration <= 0) {
        state->Complete();
        return;
    }
    // The first write may fail, or the setter may cancel the tween; either way it must not be
    // queued.
    if (state->WriteAt(0.0f) && state->IsRunning()) {
        _tweens.push_back(state);
    }
}

std::size_t TweenRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) { return tween->IsRunning(); }));
}

void TweenRunner::RunUpdate() {
    const double scaled = _loop->DeltaTime();
    const double unscaled = _loop->UnscaledDeltaTime();
    const std::int64_t frame = _loop->FrameCount();
    // Tweens started by a setter or an awaiter land behind `count`.
    const std::size_t count = _tweens.size();
    for (std::size_t index = 0; index < count; ++index) {
        // A copy, not a reference: a setter that starts a tween can make the vector reallocate
        // while this one advances.
        std::shared_ptr<Detail::TweenState> tween = _tweens[index];
        if (tween->IsRunning() && tween->StartFrame < frame) {
            tween->Advance(tween->Time == TweenTime::Unscaled ? unscaled : scaled);
        }
    }
    // Removal waits until after the loop, because erasing inside it would shift the indices still
    // to be visited.
    std::erase_if(_tweens, [](const auto& tween) { return !tween->IsRunning(); });
}

} // namespace Platform

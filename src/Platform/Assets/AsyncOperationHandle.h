#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Exceptions.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace Detail {

// What an asset operation shares with its handles. The asset system fills it
// in on the update phase of the frame the operation completes in.
template <class T> struct AsyncOperationState {
    std::string key;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    float percentComplete = 0.0F;
    std::optional<T> result;
    std::exception_ptr exception;

    bool IsDone() const { return status != AsyncOperationStatus::None; }
};

// Finishes in the first run of the update phase in which `done` is true
// (polled once per run, never before the next one). Cancelled when the loop
// shuts down.
Task<> PollOnUpdate(std::function<bool()> done);

// See AsyncOperationHandle::ToTask. State travels as parameters, so the
// frame owns what it reads.
template <class T>
Task<T> WaitForOperation(std::shared_ptr<AsyncOperationState<T>> state, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!state->IsDone()) {
        Task<> poll =
            PollOnUpdate([state, token] { return state->IsDone() || token.IsCancellationRequested(); });
        co_await poll;
    }
    token.ThrowIfCancellationRequested();
    if (state->status == AsyncOperationStatus::Failed) {
        std::rethrow_exception(state->exception);
    }
    co_return *state->result;
}

} // namespace Detail

// A handle on one operation of the asset system (load, instantiate, scene
// load or unload). Copies share the operation. Operations never complete
// inside the call that starts them: the earliest is the update phase of the
// next frame, so callers poll IsDone or await ToTask.
//
// Main thread only.
template <class T> class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<Detail::AsyncOperationState<T>> state)
        : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->IsDone(); }
    // 0 until the operation starts its work, 1 once done.
    float PercentComplete() const { return _state ? _state->percentComplete : 0.0F; }
    AsyncOperationStatus Status() const { return _state ? _state->status : AsyncOperationStatus::None; }
    // The key the operation was started with.
    const std::string& Key() const { return State().key; }

    // The outcome of a succeeded operation; InvalidOperationException otherwise.
    const T& Result() const {
        if (Status() != AsyncOperationStatus::Succeeded) {
            throw InvalidOperationException("The operation under the key '" + (_state ? _state->key : "") +
                                            "' has not succeeded.");
        }
        return *_state->result;
    }
    // Why a failed operation failed; null otherwise.
    std::exception_ptr OperationException() const { return _state ? _state->exception : nullptr; }

    // A task that polls the operation on the update phase of every frame
    // until it is done: its result, or its failure rethrown. A cancelled
    // `token` ends the wait with OperationCanceledException at the next poll
    // (at once when already cancelled); the operation itself runs on and is
    // neither aborted nor released.
    Task<T> ToTask(CancellationToken token = {}) const {
        if (!_state) {
            throw InvalidOperationException("The operation handle is not valid.");
        }
        return Detail::WaitForOperation<T>(_state, std::move(token));
    }

    friend bool operator==(const AsyncOperationHandle& left, const AsyncOperationHandle& right) {
        return left._state == right._state;
    }

private:
    const Detail::AsyncOperationState<T>& State() const {
        if (!_state) {
            throw InvalidOperationException("The operation handle is not valid.");
        }
        return *_state;
    }

    std::shared_ptr<Detail::AsyncOperationState<T>> _state;
};

} // namespace Platform

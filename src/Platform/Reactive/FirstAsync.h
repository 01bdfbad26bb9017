#pragma once

// The first value of a stream as a task. Main thread only: the stream and
// the token's cancellation must come from the main thread.
//
//     Task<Unit> pressed = FirstAsync(model.ScanPressed(), token);
//     co_await pressed;

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/Observable.h"

#include <exception>
#include <memory>
#include <optional>

namespace Platform {
namespace Detail {

template <class Result> struct FirstValueState {
    TaskCompletionSource<Result> Completion;
    Disposable Subscription;
    CancellationTokenRegistration Registration;
    bool Done = false;

    // True for the first end only; leaves the stream and the token.
    bool Finish() {
        if (Done) {
            return false;
        }
        Done = true;
        Subscription.Dispose();
        Registration.Dispose();
        return true;
    }
};

// `onValue(completion, value)` and `onEnd(completion)` settle the task.
template <class Result, class T, class OnValue, class OnEnd>
Task<Result> AwaitFirst(const Observable<T>& source, const CancellationToken& cancellationToken,
                        OnValue onValue, OnEnd onEnd) {
    if (!source) {
        throw ArgumentNullException("source");
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<Result>::FromCanceled();
    }
    using State = FirstValueState<Result>;
    auto state = std::make_shared<State>();
    Task<Result> task = state->Completion.Task();
    auto subscription = source.Subscribe(
        [state, onValue](const T& value) {
            if (state->Finish()) {
                onValue(state->Completion, value);
            }
        },
        [state](std::exception_ptr error) {
            if (state->Finish()) {
                state->Completion.TrySetException(std::move(error));
            }
        },
        [state, onEnd] {
            if (state->Finish()) {
                onEnd(state->Completion);
            }
        });
    if (state->Done) {
        // Settled while subscribing (a property's current value, a replay).
        subscription.Dispose();
        return task;
    }
    state->Subscription = std::move(subscription);
    std::weak_ptr<State> weak = state;
    auto registration = cancellationToken.Register([weak] {
        if (auto current = weak.lock(); current && current->Finish()) {
            current->Completion.TrySetCanceled();
        }
    });
    if (!state->Done) {
        state->Registration = std::move(registration);
    }
    return task;
}

} // namespace Detail

// Completes with the first value; fails with InvalidOperationException
// "Sequence contains no elements." when the stream ends first, with the
// stream's error when it fails, and is cancelled by `cancellationToken`.
// The subscription ends with the task.
template <class T>
Task<T> FirstAsync(const Observable<T>& source, const CancellationToken& cancellationToken = {}) {
    return Detail::AwaitFirst<T>(
        source, cancellationToken,
        [](TaskCompletionSource<T>& completion, const T& value) { completion.TrySetResult(value); },
        [](TaskCompletionSource<T>& completion) {
            completion.TrySetException(
                std::make_exception_ptr(InvalidOperationException("Sequence contains no elements.")));
        });
}

// As FirstAsync, but the end of the stream gives an empty optional.
template <class T>
Task<std::optional<T>> FirstOrEndAsync(const Observable<T>& source,
                                       const CancellationToken& cancellationToken = {}) {
    return Detail::AwaitFirst<std::optional<T>>(
        source, cancellationToken,
        [](TaskCompletionSource<std::optional<T>>& completion, const T& value) {
            completion.TrySetResult(std::optional<T>(value));
        },
        [](TaskCompletionSource<std::optional<T>>& completion) {
            completion.TrySetResult(std::optional<T>());
        });
}

} // namespace Platform

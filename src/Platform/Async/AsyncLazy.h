#pragma once

// A shared lazy task: the work starts once, on the first GetAsync, and every
// caller awaits the same outcome with its own token. Main thread only
// (checked in debug builds).

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/TaskCompletionSource.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace Platform {

namespace Detail {

// Passes the outcome of `source` on to `target`; `cancellationToken`
// cancels `target` alone. The frame lives until `source` completes.
template <class T>
Task<> RelayOutcome(Task<T> source, TaskCompletionSource<T> target, CancellationToken cancellationToken) {
    CancellationTokenRegistration registration =
        cancellationToken.Register([target]() mutable { target.TrySetCanceled(); });
    try {
        if constexpr (std::is_void_v<T>) {
            co_await source;
            target.TrySetResult();
        } else {
            T value = co_await source;
            target.TrySetResult(std::move(value));
        }
    } catch (...) {
        target.TrySetException(std::current_exception());
    }
}

} // namespace Detail

// A task that ends like `task`, or as cancelled as soon as
// `cancellationToken` is, while `task` itself goes on. Any thread.
template <class T> Task<T> AttachExternalCancellation(Task<T> task, CancellationToken cancellationToken) {
    if (!cancellationToken.CanBeCanceled() || task.IsCompleted()) {
        return task;
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<T>::FromCanceled();
    }
    TaskCompletionSource<T> completion;
    Task<T> attached = completion.Task();
    Detail::RelayOutcome(std::move(task), completion, std::move(cancellationToken));
    return attached;
}

template <class T> class AsyncLazy {
public:
    // `factory` is called at most once per start (see Reset).
    explicit AsyncLazy(std::function<Task<T>()> factory) : _factory(std::move(factory)) {
        if (!_factory) {
            throw ArgumentNullException("factory");
        }
    }
    AsyncLazy(const AsyncLazy&) = delete;
    AsyncLazy& operator=(const AsyncLazy&) = delete;

    // Starts the work on the first call and returns its outcome. Cancelling
    // `cancellationToken` ends only this caller's wait, as cancelled.
    Task<T> GetAsync(CancellationToken cancellationToken = {}) {
        PLATFORM_ASSERT_MAIN_THREAD();
        if (!_task.IsValid()) {
            if (_starting) {
                throw InvalidOperationException("The factory of 'AsyncLazy' asked for its own value.");
            }
            _starting = true;
            try {
                _task = _factory();
            } catch (...) {
                _task = Task<T>::FromException(std::current_exception());
            }
            _starting = false;
        }
        return AttachExternalCancellation(_task, std::move(cancellationToken));
    }

    bool IsStarted() const noexcept { return _task.IsValid(); }

    // Forgets the work (typically a failed one) so the next GetAsync starts
    // it again. Callers already waiting keep waiting for the old work.
    void Reset() noexcept { _task = {}; }

private:
    std::function<Task<T>()> _factory;
    Task<T> _task;
    bool _starting = false;
};

} // namespace Platform

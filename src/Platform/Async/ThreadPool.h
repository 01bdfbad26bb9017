#pragma once

// A fixed pool of worker threads for CPU work (JSON conversion, image
// decoding and encoding, copying streamed downloads). Enqueue is safe from
// any thread; results reach the main thread through RunOnThreadPool.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/TaskCompletionSource.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Platform {

class ThreadPool {
public:
    // Starts `threadCount` workers (0: hardware threads minus one, at least two).
    explicit ThreadPool(unsigned threadCount = 0);
    // Lets the running jobs finish and drops the queued ones.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool, started on first use.
    static ThreadPool& Shared();

    unsigned ThreadCount() const noexcept { return static_cast<unsigned>(_threads.size()); }

    // Runs `job` on a worker, first in first out. Any thread. A job that
    // throws is reported as an unobserved exception.
    void Enqueue(std::function<void()> job);

    // Jobs queued or running; a job's own posts to the main thread are out
    // before it stops counting. Any thread.
    std::size_t BusyJobs() const noexcept { return _busy.load(std::memory_order_acquire); }

private:
    // A parked worker, woken by the one who takes it off the idle stack.
    struct Idle {
        std::condition_variable wake;
        bool woken = false;
    };

    void Work();

    std::mutex _mutex;
    // The worker that parked last is woken first: its caches and its
    // allocator arena are still warm from the previous job, where waking
    // the longest-parked worker would go round all of them.
    std::vector<Idle*> _idle;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::atomic<std::size_t> _busy{0};
    std::vector<std::thread> _threads;
};

// Runs `fn` on the shared pool; the task completes with its result (or
// exception) and its awaiters resume on the main thread. `fn` may take the
// CancellationToken. The token is checked before `fn` starts and after it
// returns: cancelled then, the task is cancelled and the result dropped.
// Call from the main thread.
template <class F> auto RunOnThreadPool(F fn, CancellationToken cancellationToken = {}) {
    using R =
        typename std::conditional_t<std::is_invocable_v<F&, CancellationToken>,
                                    std::invoke_result<F&, CancellationToken>, std::invoke_result<F&>>::type;
    if (cancellationToken.IsCancellationRequested()) {
        return Task<R>::FromCanceled();
    }
    TaskCompletionSource<R> completion;
    Task<R> task = completion.Task();
    ThreadPool::Shared().Enqueue([fn = std::move(fn), completion, cancellationToken]() mutable {
        if (cancellationToken.IsCancellationRequested()) {
            completion.TrySetCanceled();
            return;
        }
        try {
            if constexpr (std::is_void_v<R>) {
                if constexpr (std::is_invocable_v<F&, CancellationToken>) {
                    fn(cancellationToken);
                } else {
                    fn();
                }
                if (cancellationToken.IsCancellationRequested()) {
                    completion.TrySetCanceled();
                } else {
                    completion.TrySetResult();
                }
            } else {
                R result = [&] {
                    if constexpr (std::is_invocable_v<F&, CancellationToken>) {
                        return fn(cancellationToken);
                    } else {
                        return fn();
                    }
                }();
                if (cancellationToken.IsCancellationRequested()) {
                    completion.TrySetCanceled();
                } else {
                    completion.TrySetResult(std::move(result));
                }
            }
        } catch (...) {
            completion.TrySetException(std::current_exception());
        }
    });
    return task;
}

} // namespace Platform

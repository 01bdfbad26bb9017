/*
 * Workers share one job queue under one mutex, and each parks on a condition variable of its own,
 * listed in _idle while it waits. Enqueue wakes at most one parked worker; a worker runs its job
 * unlocked, then checks the queue again before parking. Destruction raises _stopping, wakes the
 * parked workers and joins them all.
 */
#include "Platform/Async/ThreadPool.h"

#include "Platform/Async/Forget.h"

#include <algorithm>

namespace Platform {

ThreadPool::ThreadPool(unsigned threadCount) {
    if (threadCount == 0) {
        unsigned hardware = std::thread::hardware_concurrency();
        // 8 hardware threads give 7 workers; 1, or 0 when the count is unknown, gives 2.
        threadCount = std::max(2U, hardware > 1 ? hardware - 1 : 1U);
    }
    _threads.reserve(threadCount);
    for (unsigned index = 0; index < threadCount; ++index) {
        _threads.emplace_back([this] { Work(); });
    }
}

ThreadPool::~ThreadPool() {
    // Outlives the lock scope, because destroying a job can resume code that calls Enqueue, which
    // takes the same mutex.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
        for (Idle* idle : _idle) {
            idle->woken = true;
            idle->wake.notify_one();
        }
        _idle.clear();
    }
    // Dropping the queued jobs cancels their tasks (their completion sources go away).
    dropped.clear();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::Enqueue(std::function<void()> job) {
    std::lock_guard lock(_mutex);
    if (_stopping) {
        return;
    }
    _jobs.push_back(std::move(job));
    // Added under the lock, so no worker can finish the job and subtract first.
    _busy.fetch_add(1, std::memory_order_relaxed);
    if (!_idle.empty()) {
        Idle* idle = _idle.back();
        _idle.pop_back();
        idle->woken = true;
        idle->wake.notify_one();
    }
}

void ThreadPool::Work() {
    Idle self;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            // Woken, a worker may find its job taken by one that was still
            // running; it parks again.
            while (!_stopping && _jobs.empty()) {
                self.woken = false;
                _idle.push_back(&self);
                // The flag filters spurious wakeups; without it a worker still in _idle would be
                // pushed twice.
                self.wake.wait(lock, [&self] { return self.woken; });
            }
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            job();
        } catch (...) {
            ReportUnobservedException(std::current_exception());
        }
        // Destroys the captures while the job still counts as busy.
        job = nullptr;
        _busy.fetch_sub(1, std::memory_order_release);
    }
}

} // namespace Platform

#pragma once

// A first-in-first-out asynchronous semaphore. Safe from any thread; a
// waiter is resumed on the thread that releases its slot (posted to the
// main thread when that is another thread).

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <list>
#include <memory>
#include <mutex>

namespace Platform {

class AsyncSemaphore {
public:
    // A negative count throws ArgumentOutOfRangeException.
    explicit AsyncSemaphore(int initialCount);
    // Waiters still queued are cancelled.
    ~AsyncSemaphore();
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    // Takes a slot: at once when one is free and nobody queues before, else
    // after the waiters ahead. Cancelling the token removes the waiter from
    // the queue at once (the task ends as cancelled) and it never takes a slot.
    Task<> WaitAsync(CancellationToken cancellationToken = {});
    // Takes a free slot when nobody is queued; never waits.
    bool TryWait();
    // Gives a slot back: to the first waiter in the queue, else to the count.
    void Release();
    int CurrentCount() const;

private:
    struct Waiter;

    void Cancel(const std::shared_ptr<Waiter>& waiter);

    mutable std::mutex _mutex;
    int _count;
    std::list<std::shared_ptr<Waiter>> _waiters;
};

} // namespace Platform

/*
 * An awaitable counting semaphore that serves waiters first come, first served. WaitAsync takes a
 * free unit or queues a waiter, and Release hands its unit to the front waiter or, with none
 * queued, raises the count. The mutex guards the count and the list, while tasks are completed
 * outside it. Whoever clears a waiter's queued flag under the lock, be it Release, Cancel or the
 * destructor, alone decides how its task ends.
 */
#include "Platform/Async/AsyncSemaphore.h"

#include "Platform/Core/Exceptions.h"

#include <string>

namespace Platform {

struct AsyncSemaphore::Waiter {
    Detail::StatePointer<Detail::TaskState<void>> state =
        Detail::StatePointer<Detail::TaskState<void>>::Adopt(new Detail::TaskState<void>());
    // Lets Cancel remove the waiter without a search; valid only while queued is true.
    std::list<std::shared_ptr<Waiter>>::iterator position;
    bool queued = false;
    CancellationTokenRegistration registration;
};

AsyncSemaphore::AsyncSemaphore(int initialCount) : _count(initialCount) {
    if (initialCount < 0) {
        throw ArgumentOutOfRangeException("initialCount", std::to_string(initialCount),
                                          "The initial count cannot be negative.");
    }
}

// Clearing the flags makes a cancel callback already under way return without touching the list.
// Disposing the registrations matters because the callbacks hold a raw pointer to this semaphore.
AsyncSemaphore::~AsyncSemaphore() {
    std::list<std::shared_ptr<Waiter>> waiters;
    {
        std::lock_guard lock(_mutex);
        waiters.swap(_waiters);
        for (auto& waiter : waiters) {
            waiter->queued = false;
        }
    }
    for (auto& waiter : waiters) {
        waiter->registration.Dispose();
        waiter->state->TrySetCanceled();
    }
}

Task<> AsyncSemaphore::WaitAsync(CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) {
        return Task<>::FromCanceled();
    }
    auto waiter = std::make_shared<Waiter>();
    {
        std::lock_guard lock(_mutex);
        // A unit is added to the count only when nobody waits, so free units and waiters do not
        // coexist.
        if (_count > 0 && _waiters.empty()) {
            --_count;
            return Task<>::CompletedTask();
        }
        waiter->position = _waiters.insert(_waiters.end(), waiter);
        waiter->queued = true;
    }
    Task<> task(waiter->state);
    if (cancellationToken.CanBeCanceled()) {
        // Weak: a granted waiter must not be kept alive by the token.
        std::weak_ptr<Waiter> weak = waiter;
        CancellationTokenRegistration registration = cancellationToken.Register([this, weak] {
            if (auto locked = weak.lock()) {
                Cancel(locked);
            }
        });
        std::lock_guard lock(_mutex);
        // Release or a cancellation may have taken the waiter out since the lock was dropped. The
        // registration is then not stored, and it is destroyed after the lock, which was declared
        // later.
        if (waiter->queued) {
            waiter->registration = std::move(registration);
        }
    }
    return task;
}

// Does nothing once the waiter has been granted, so a late cancellation cannot lose a unit.
void AsyncSemaphore::Cancel(const std::shared_ptr<Waiter>& waiter) {
    {
        std::lock_guard lock(_mutex);
        if (!waiter->queued) {
            return;
        }
        _waiters.erase(waiter->position);
        waiter->queued = false;
    }
    waiter->state->TrySetCanceled();
}

bool AsyncSemaphore::TryWait() {
    std::lock_guard lock(_mutex);
    if (_count > 0 && _waiters.empty()) {
        --_count;
        return true;
    }
    return false;
}

void AsyncSemaphore::Release() {
    std::shared_ptr<Waiter> next;
    {
        std::lock_guard lock(_mutex);
        if (_waiters.empty()) {
            ++_count;
            return;
        }
        next = std::move(_waiters.front());
        _waiters.pop_front();
        // The count stays as it is: at 0 with B and C queued, B gets the unit and a newcomer still
        // sees 0, so it cannot overtake C.
        next->queued = false;
    }
    // Outside the lock: disposing may wait for a cancel callback that needs it.
    next->registration.Dispose();
    next->state->TrySetResult();
}

int AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(_mutex);
    return _count;
}

} // namespace Platform

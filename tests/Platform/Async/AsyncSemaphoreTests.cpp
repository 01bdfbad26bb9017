/*
 * Tests a semaphore whose waiters are coroutines queued in order of arrival. TakeSlot logs a name
 * once its slot is granted, or a cancelled line, so the log shows who was served and when. No
 * frames are stepped: grants and cancellations resume the waiter inside the call that causes them.
 */
#include "Platform/Async/AsyncSemaphore.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

using Log = std::vector<std::string>;

// The semaphore is taken by reference, and one test destroys it while this coroutine waits, so it
// must not be touched after the await.
Task<> TakeSlot(AsyncSemaphore& semaphore, std::shared_ptr<Log> log, std::string name,
                CancellationToken token) {
    try {
        Task<> slot = semaphore.WaitAsync(token);
        co_await slot;
        log->push_back(name);
    } catch (const OperationCanceledException&) {
        log->push_back(name + " canceled");
    }
}

class AsyncSemaphoreTest : public Testing::PlayerLoopFixture {};

TEST_F(AsyncSemaphoreTest, GrantsSlotsInArrivalOrder) {
    AsyncSemaphore semaphore(1);
    auto log = std::make_shared<Log>();
    TakeSlot(semaphore, log, "a", {});
    TakeSlot(semaphore, log, "b", {});
    TakeSlot(semaphore, log, "c", {});
    EXPECT_EQ(*log, (Log{"a"}));
    EXPECT_EQ(semaphore.CurrentCount(), 0);

    semaphore.Release();
    EXPECT_EQ(*log, (Log{"a", "b"}));
    // This release serves c. The next one finds the queue empty and raises the count to 1 instead.
    semaphore.Release();
    semaphore.Release();
    EXPECT_EQ(*log, (Log{"a", "b", "c"}));
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST_F(AsyncSemaphoreTest, CancelledWaiterLeavesTheQueueWithoutASlot) {
    AsyncSemaphore semaphore(0);
    auto log = std::make_shared<Log>();
    CancellationTokenSource second;
    TakeSlot(semaphore, log, "first", {});
    TakeSlot(semaphore, log, "second", second.Token());
    TakeSlot(semaphore, log, "third", {});

    second.Cancel();
    EXPECT_EQ(*log, (Log{"second canceled"}));

    // The two releases go to first and third. Had the cancelled waiter kept its place, one slot
    // would be lost on it and third would still be waiting.
    semaphore.Release();
    semaphore.Release();
    EXPECT_EQ(*log, (Log{"second canceled", "first", "third"}));
    EXPECT_EQ(semaphore.CurrentCount(), 0);
    semaphore.Release();
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST_F(AsyncSemaphoreTest, TryWaitTakesOnlyAFreeUnclaimedSlot) {
    AsyncSemaphore semaphore(1);
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());
    auto log = std::make_shared<Log>();
    TakeSlot(semaphore, log, "waiter", {});
    // The slot passes straight to the queued waiter without becoming free, so the TryWait below
    // cannot overtake it.
    semaphore.Release();
    EXPECT_EQ(*log, (Log{"waiter"}));
    EXPECT_FALSE(semaphore.TryWait());
}

TEST_F(AsyncSemaphoreTest, AlreadyCancelledTokenNeverQueues) {
    AsyncSemaphore semaphore(1);
    CancellationTokenSource source;
    source.Cancel();
    EXPECT_TRUE(semaphore.WaitAsync(source.Token()).IsCanceled());
    // The free slot is untouched: cancellation is checked before a slot is taken.
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST_F(AsyncSemaphoreTest, DestroyingCancelsQueuedWaiters) {
    auto log = std::make_shared<Log>();
    CancellationTokenSource source;
    {
        AsyncSemaphore semaphore(0);
        TakeSlot(semaphore, log, "waiter", source.Token());
    }
    EXPECT_EQ(*log, (Log{"waiter canceled"}));
    // The semaphore is gone by now, so this late cancel must neither reach back into it nor resume
    // the waiter again.
    source.Cancel();
    EXPECT_EQ(log->size(), 1U);
}

TEST_F(AsyncSemaphoreTest, RejectsANegativeCount) {
    EXPECT_THROW(AsyncSemaphore(-1), ArgumentOutOfRangeException);
}

} // namespace
} // namespace Platform

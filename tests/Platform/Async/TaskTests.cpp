/*
 * Checks how coroutines returning Task start, suspend, resume and end. A coroutine runs at once on
 * the caller's thread up to its first unfinished await. A completion on the loop's thread resumes
 * the waiters inside the completing call, while one from another thread is queued and resumes them
 * in a later frame. Small helper coroutines write to a shared log, and the tests compare it to see
 * the exact order; the last group covers dropped sources, loop shutdown and empty tasks.
 */
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

using Log = std::vector<std::string>;

// Arguments are taken by value so that the coroutine frame owns them across the suspension. The
// log is a shared pointer for the same reason.
Task<int> AwaitSource(Task<int> source, std::shared_ptr<Log> log, std::string name) {
    log->push_back(name + " start");
    int value = co_await source;
    log->push_back(name + " got " + std::to_string(value));
    co_return value * 2;
}

Task<> AwaitChild(Task<int> child, std::shared_ptr<Log> log) {
    log->push_back("outer start");
    int value = co_await child;
    log->push_back("outer got " + std::to_string(value));
}

Task<int> Immediate(int value) {
    co_return value;
}

Task<int> Throwing(std::string message) {
    throw InvalidOperationException(message);
    // Never reached, but its presence makes this function a coroutine. Without it the throw would
    // go straight to the caller instead of being stored in the returned task.
    co_return 0;
}

Task<std::string> CatchFromChild(Task<int> child) {
    try {
        // The await rethrows the child's exception here, so an ordinary catch block can handle it.
        int value = co_await child;
        co_return "value " + std::to_string(value);
    } catch (const InvalidOperationException& error) {
        co_return std::string("caught ") + error.what();
    }
}

Task<std::thread::id> ThreadAfterAwait(Task<int> source) {
    // If the source is already finished there is no suspension, and the id is that of the calling
    // thread.
    co_await source;
    co_return std::this_thread::get_id();
}

// With zero frames the loop body is skipped and the coroutine finishes inside the call.
Task<> WaitFrames(int frames, std::shared_ptr<int> finished) {
    for (int index = 0; index < frames; ++index) {
        Task<> frame = NextFrame();
        co_await frame;
    }
    ++*finished;
}

// Cancellation is caught and logged, so the returned task completes without a fault. Other
// exceptions are not caught and make the task faulted.
Task<> AwaitForever(Task<> never, std::shared_ptr<Log> log) {
    try {
        co_await never;
        log->push_back("resumed");
    } catch (const OperationCanceledException&) {
        log->push_back("canceled");
    }
}

// The second wait begins only after the first was cancelled. When the loop's destruction causes
// that, the new wait starts in the middle of the shutdown.
Task<> WaitAgainAfterCancel(std::shared_ptr<Log> log) {
    try {
        Task<> frame = NextFrame();
        co_await frame;
    } catch (const OperationCanceledException&) {
        log->push_back("first canceled");
    }
    try {
        Task<> frame = NextFrame();
        co_await frame;
    } catch (const OperationCanceledException&) {
        log->push_back("second canceled");
    }
}

class TaskTest : public Testing::PlayerLoopFixture {};

TEST_F(TaskTest, StartsEagerlyAndResumesAwaitersInlineInOrder) {
    auto log = std::make_shared<Log>();
    TaskCompletionSource<int> source;

    Task<int> first = AwaitSource(source.Task(), log, "first");
    // This waits on the first coroutine and not on the source, so it can resume only once that one
    // has returned its doubled value.
    Task<> outer = AwaitChild(first, log);
    Task<int> second = AwaitSource(source.Task(), log, "second");
    log->push_back("before set");
    // The call returns after the waiters have run. The first gets 21 and returns 42, which resumes
    // the outer one immediately, before the second waiter of the source has its turn.
    EXPECT_TRUE(source.TrySetResult(21));
    log->push_back("after set");

    EXPECT_EQ(*log, (Log{"first start", "outer start", "second start", "before set", "first got 21",
                         "outer got 42", "second got 21", "after set"}));
    EXPECT_EQ(first.Result(), 42);
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_EQ(second.Result(), 42);
}

TEST_F(TaskTest, AwaitingACompletedTaskContinuesAtOnce) {
    auto log = std::make_shared<Log>();
    Task<int> done = Immediate(5);
    ASSERT_TRUE(done.IsCompleted());

    // The source is already finished, so the coroutine runs through without suspending and returns
    // 5 * 2 = 10. Awaiting does not use up the result, which can still be read from the original
    // task.
    Task<int> late = AwaitSource(done, log, "late");

    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), 10);
    EXPECT_EQ(done.Result(), 5);
}

TEST_F(TaskTest, ExceptionsTravelThroughAwait) {
    // The child has failed before anyone awaits it. The exception is kept in its task and surfaces
    // at the await.
    Task<std::string> caught = CatchFromChild(Throwing("broken"));
    ASSERT_TRUE(caught.IsCompleted());
    EXPECT_EQ(caught.Result(), "caught broken");

    Task<int> faulted = Throwing("again");
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_FALSE(faulted.IsCanceled());
    EXPECT_THROW(faulted.Result(), InvalidOperationException);
}

TEST_F(TaskTest, FactoryTasksReportTheirOutcome) {
    struct Case {
        const char* name;
        Task<int> task;
        bool faulted;
        bool canceled;
    };
    std::vector<Case> cases = {
        {"result", Task<int>::FromResult(3), false, false},
        {"exception", Task<int>::FromException(std::make_exception_ptr(IOException())), true, false},
        {"canceled", Task<int>::FromCanceled(), false, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_TRUE(item.task.IsCompleted());
        EXPECT_EQ(item.task.IsFaulted(), item.faulted);
        EXPECT_EQ(item.task.IsCanceled(), item.canceled);
        // A cancelled task holds an exception as well, so a non-null Exception does not by itself
        // mean a fault.
        EXPECT_EQ(item.task.Exception() != nullptr, item.faulted || item.canceled);
    }
    EXPECT_EQ(cases[0].task.Result(), 3);
    EXPECT_THROW(cases[2].task.Result(), OperationCanceledException);
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
}

TEST_F(TaskTest, ResultOfARunningTaskThrows) {
    TaskCompletionSource<int> source;
    Task<int> pending = source.Task();
    EXPECT_FALSE(pending.IsCompleted());
    // Result does not block. On a pending task it throws, since waiting on the loop's thread would
    // stop the very frames that might complete it.
    EXPECT_THROW(pending.Result(), InvalidOperationException);
}

TEST_F(TaskTest, CompletionOnAnotherThreadResumesInNextPostedWorkPhase) {
    auto log = std::make_shared<Log>();
    TaskCompletionSource<int> source;
    Task<int> waiting = AwaitSource(source.Task(), log, "waiter");
    Task<std::thread::id> resumedOn = ThreadAfterAwait(source.Task());

    std::thread worker([source]() mutable { source.TrySetResult(4); });
    worker.join();

    // The task's value is set by now, but its waiters may not run on the worker, so they stay
    // suspended until the loop steps.
    EXPECT_FALSE(waiting.IsCompleted());
    // Queued after the completion and logged after the waiter, which shows that resumption goes
    // through the same queue in order.
    Loop().Post([log] { log->push_back("posted after completion"); });
    Step();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.Result(), 8);
    EXPECT_EQ(*log, (Log{"waiter start", "waiter got 4", "posted after completion"}));
    EXPECT_EQ(resumedOn.Result(), std::this_thread::get_id());
}

TEST_F(TaskTest, CompletionRacingTheAwaitResumesExactlyOnceOnTheMainThread) {
    // The worker may set the result before, during or after the await below. Many rounds make it
    // likelier that the narrow middle case occurs.
    for (int round = 0; round < 200; ++round) {
        TaskCompletionSource<int> source;
        std::thread worker([source]() mutable { source.TrySetResult(5); });
        Task<std::thread::id> resumedOn = ThreadAfterAwait(source.Task());
        worker.join();
        // If the worker won, the coroutine is already finished; otherwise its resumption is queued
        // and needs a frame. In both cases the recorded thread must be this one.
        ASSERT_TRUE(StepUntil([&] { return resumedOn.IsCompleted(); }, 2));
        EXPECT_EQ(resumedOn.Result(), std::this_thread::get_id());
    }
}

TEST_F(TaskTest, UnawaitedCoroutinesFreeTheirFrames) {
    // Leak detection of the sanitizer build checks the frames are gone.
    auto finished = std::make_shared<int>(0);
    for (int index = 0; index < 10; ++index) {
        // The returned task is dropped at once. Index modulo 3 gives waits of 0, 1 or 2 frames, so
        // four coroutines finish inside the call and the other six must go on without an owner.
        WaitFrames(index % 3, finished);
    }
    // Three frames cover the longest wait, which is two.
    Step(3);
    EXPECT_EQ(*finished, 10);
}

TEST_F(TaskTest, DroppedCompletionSourceCancelsItsWaiters) {
    auto log = std::make_shared<Log>();
    Task<> waiting;
    {
        TaskCompletionSource<> source;
        // Only the coroutine's task is kept; the source ends with the scope, and its end resumes
        // the waiter with a cancellation without any frame being stepped.
        waiting = AwaitForever(source.Task(), log);
    }
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(*log, (Log{"canceled"}));
}

TEST(TaskLoopShutdownTest, DestroyingTheLoopCancelsPendingWaits) {
    auto log = std::make_shared<Log>();
    Task<> waiting;
    {
        PlayerLoop loop;
        // The wait is registered with this loop, so destroying the loop must resume the coroutine
        // with a cancellation or its frame would stay suspended for good.
        waiting = AwaitForever(NextFrame(), log);
        EXPECT_TRUE(log->empty());
    }
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(*log, (Log{"canceled"}));
}

TEST(TaskLoopShutdownTest, WaitStartedDuringShutdownIsCancelledToo) {
    auto log = std::make_shared<Log>();
    Task<> waiting;
    {
        PlayerLoop loop;
        // Destroying the loop cancels the first wait, and the coroutine then asks for another
        // frame from within that destruction. The new wait must be cancelled too, as no frame will
        // ever come.
        waiting = WaitAgainAfterCancel(log);
    }
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(*log, (Log{"first canceled", "second canceled"}));
}

TEST_F(TaskTest, AwaitingAnEmptyTaskThrows) {
    auto log = std::make_shared<Log>();
    // A default-constructed task has nothing that could complete it. The await throws an exception
    // the coroutine does not catch, so the fault ends up in its own task and the log stays unused.
    Task<> awaiting = AwaitForever(Task<>(), log);
    EXPECT_TRUE(awaiting.IsFaulted());
    EXPECT_THROW(awaiting.Result(), InvalidOperationException);
}

} // namespace
} // namespace Platform

/*
 * Tests a lazy value whose asynchronous load starts on first request and is then shared by later
 * callers. Each test passes a loader that counts its starts, hands the tasks to AwaitLazy and
 * compares the log lines it leaves. The outcome is kept, a failure included, until Reset drops it.
 */
#include "Platform/Async/AsyncLazy.h"
#include "Platform/Async/Awaitables.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

using Log = std::vector<std::string>;

Task<int> LoadAfterFrames(int frames, int value, std::shared_ptr<int> starts) {
    // Counted before the first suspension, so a test can read the number of starts without running
    // a frame.
    ++*starts;
    Task<> delay = DelayFrames(frames);
    co_await delay;
    co_return value;
}

Task<int> FailAfterAFrame(std::shared_ptr<int> starts) {
    ++*starts;
    Task<> frame = NextFrame();
    co_await frame;
    throw IOException("load failed");
}

// Turns each outcome into a log line. The parameters are taken by value so that they live in the
// coroutine's frame, as the callers drop the returned task.
Task<> AwaitLazy(Task<int> load, std::shared_ptr<Log> log, std::string name) {
    try {
        int value = co_await load;
        log->push_back(name + " " + std::to_string(value));
    } catch (const OperationCanceledException&) {
        log->push_back(name + " canceled");
    } catch (const IOException& error) {
        log->push_back(name + " " + error.what());
    }
}

class AsyncLazyTest : public Testing::PlayerLoopFixture {};

TEST_F(AsyncLazyTest, StartsOnceForEveryCaller) {
    auto starts = std::make_shared<int>(0);
    AsyncLazy<int> lazy([starts] { return LoadAfterFrames(2, 42, starts); });
    EXPECT_FALSE(lazy.IsStarted());
    auto log = std::make_shared<Log>();
    AwaitLazy(lazy.GetAsync(), log, "a");
    AwaitLazy(lazy.GetAsync(), log, "b");
    EXPECT_EQ(*starts, 1);

    Step(2);
    // The value is already there, so this caller is served without another frame.
    AwaitLazy(lazy.GetAsync(), log, "late");

    EXPECT_EQ(*log, (Log{"a 42", "b 42", "late 42"}));
    EXPECT_EQ(*starts, 1);
}

TEST_F(AsyncLazyTest, CallersTokenCancelsOnlyItsOwnWait) {
    auto starts = std::make_shared<int>(0);
    AsyncLazy<int> lazy([starts] { return LoadAfterFrames(3, 7, starts); });
    auto log = std::make_shared<Log>();
    CancellationTokenSource impatient;
    AwaitLazy(lazy.GetAsync(impatient.Token()), log, "impatient");
    // The token's source is gone at once, so nobody can cancel this wait. It must still receive
    // the value.
    AwaitLazy(lazy.GetAsync(CancellationTokenSource().Token()), log, "patient");
    Step();

    impatient.Cancel();
    EXPECT_EQ(*log, (Log{"impatient canceled"}));

    // One frame ran before the cancel, and these two complete the three the load needs: one caller
    // leaving did not stop it.
    Step(2);
    EXPECT_EQ(*log, (Log{"impatient canceled", "patient 7"}));
    EXPECT_EQ(*starts, 1);
}

TEST_F(AsyncLazyTest, ResetForgetsAFailedLoad) {
    auto starts = std::make_shared<int>(0);
    AsyncLazy<int> lazy([starts] { return FailAfterAFrame(starts); });
    auto log = std::make_shared<Log>();
    AwaitLazy(lazy.GetAsync(), log, "first");
    Step();
    // The failure is handed out again without a new start, so a retry needs Reset first.
    AwaitLazy(lazy.GetAsync(), log, "cached");
    EXPECT_EQ(*starts, 1);

    lazy.Reset();
    AwaitLazy(lazy.GetAsync(), log, "retry");
    Step();

    EXPECT_EQ(*log, (Log{"first load failed", "cached load failed", "retry load failed"}));
    EXPECT_EQ(*starts, 2);
}

} // namespace
} // namespace Platform

/*
 * Tests the awaitable waits of the player loop: frames, phases, delays on different clocks and
 * predicates. The recording coroutines await one of them and log the frame on which they resumed,
 * and the tests step the loop and compare the log. Frame numbers and time come from the shared
 * Time state that the loop advances. Cancelling on the main thread resumes the waiter inside
 * Cancel itself, while a cancel from another thread is brought over in the next frame's posted
 * work.
 */
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Time.h"
#include "Support/PlayerLoopFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

using Log = std::vector<std::string>;

// Records the frame and phase name at which `wait` resumed.
Task<> Record(Task<> wait, std::shared_ptr<Log> log, std::string name) {
    co_await wait;
    log->push_back(name + "@" + std::to_string(Time::FrameCount()));
}

// Like Record, but a cancelled wait is logged too, so a test can tell how the wait ended and on
// which frame.
Task<> RecordOutcome(Task<> wait, std::shared_ptr<Log> log) {
    try {
        co_await wait;
        log->push_back("done@" + std::to_string(Time::FrameCount()));
    } catch (const OperationCanceledException&) {
        log->push_back("canceled@" + std::to_string(Time::FrameCount()));
    }
}

// Chains waits so that each one starts where the last resumed. The end-of-frame wait begins during
// frame 2 and therefore ends in that same frame.
Task<> WaitTwoFramesThenEnd(std::shared_ptr<Log> log) {
    Task<> first = NextFrame();
    co_await first;
    log->push_back("first@" + std::to_string(Time::FrameCount()));
    Task<> second = NextFrame();
    co_await second;
    log->push_back("second@" + std::to_string(Time::FrameCount()));
    Task<> endOfFrame = EndOfFrame();
    co_await endOfFrame;
    log->push_back("end@" + std::to_string(Time::FrameCount()));
}

class AwaitablesTest : public Testing::PlayerLoopFixture {};

TEST_F(AwaitablesTest, FrameWaitsResumeInTheirPhases) {
    auto log = std::make_shared<Log>();
    PhaseSubscription late =
        Loop().AddPhaseHandler(PlayerLoopPhase::LateUpdate, [log] { log->push_back("late handler"); });
    WaitTwoFramesThenEnd(log);
    Record(WaitForPhase(PlayerLoopPhase::PreRender), log, "layout");
    EXPECT_TRUE(log->empty());

    Step(3);

    // Reads as three frames. In frame 1 the update wait comes before the late handler, and the
    // pre-render wait after it. Frame 2 has the second wait, the handler and then the end of the
    // frame, and frame 3 has the handler alone.
    EXPECT_EQ(*log, (Log{"first@1", "late handler", "layout@1", "second@2", "late handler", "end@2",
                         "late handler"}));
}

// Even a delay of zero gives up the rest of the current frame, so it can be used to yield.
TEST_F(AwaitablesTest, ZeroDelayYieldsOneFrame) {
    auto log = std::make_shared<Log>();
    Task<> waiting = Record(Delay(0), log, "delay");
    Task<> frames = Record(DelayFrames(0), log, "frames");
    EXPECT_FALSE(waiting.IsCompleted());
    Step();
    EXPECT_EQ(*log, (Log{"delay@1", "frames@1"}));
}

// At time scale zero the scaled clock stands still, so that delay never ends, while the other two
// go on counting.
TEST_F(AwaitablesTest, DelaysCountTheirClockUnderTimeScaleZero) {
    struct Case {
        DelayType type;
        bool completes;
    };
    const Case cases[] = {
        {DelayType::DeltaTime, false},
        {DelayType::UnscaledDeltaTime, true},
        {DelayType::Realtime, true},
    };
    Time::SetTimeScale(0.0F);
    for (const Case& item : cases) {
        // The cast gives the trace a printable number for the enum value.
        SCOPED_TRACE(static_cast<int>(item.type));
        auto log = std::make_shared<Log>();
        // The frame count carries on from case to case, so the expected frame is relative: the
        // second case starts at 60 and ends at 120.
        std::int64_t start = Time::FrameCount();
        Task<> waiting = Record(Delay(1.0, item.type), log, "delay");
        // Sixty default steps make up the one second, so after 59 none of the clocks may have
        // finished.
        Step(59);
        EXPECT_FALSE(waiting.IsCompleted());
        Step(1);
        EXPECT_EQ(waiting.IsCompleted(), item.completes);
        if (item.completes) {
            EXPECT_EQ(*log, (Log{"delay@" + std::to_string(start + 60)}));
        }
    }
}

TEST_F(AwaitablesTest, ScaledDelayFollowsTheTimeScale) {
    Time::SetTimeScale(2.0F);
    Task<> waiting = Delay(1.0);
    // At scale 2 a frame of 0.25 seconds counts as 0.5, so the one-second delay needs two such
    // frames.
    Step(1, 0.25);
    EXPECT_FALSE(waiting.IsCompleted());
    Step(1, 0.25);
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(AwaitablesTest, RealtimeDelayFollowsTheRealtimeSource) {
    // Captured by reference, so the test moves real time by assigning to it. Ten frames pass while
    // it reads 0 and the delay does not advance.
    double clock = 0;
    Loop().SetRealtimeSource([&] { return clock; });
    Task<> waiting = Delay(2.0, DelayType::Realtime);
    Step(10);
    EXPECT_FALSE(waiting.IsCompleted());
    clock = 2.0;
    Step();
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(AwaitablesTest, WaitUntilAndWhileCheckEachUpdate) {
    int value = 0;
    Task<> until = WaitUntil([&] { return value >= 2; });
    Task<> whileLow = WaitWhile([&] { return value < 3; });
    // The predicate is tried once inside the call, so a condition that already holds needs no
    // frame.
    Task<> already = WaitUntil([] { return true; });
    EXPECT_TRUE(already.IsCompleted());

    // Changing the value does not wake the wait; the predicate is looked at again on the next
    // step.
    value = 2;
    EXPECT_FALSE(until.IsCompleted());
    Step();
    EXPECT_TRUE(until.IsCompleted());
    EXPECT_FALSE(whileLow.IsCompleted());
    value = 3;
    Step();
    EXPECT_TRUE(whileLow.IsCompleted());
}

TEST_F(AwaitablesTest, ThrowingPredicateFaultsTheWait) {
    // Starts false because the predicate is first run inside WaitUntil itself. The throw then
    // happens in the loop, where it has to end up in the task and not in Step.
    bool fail = false;
    Task<> waiting = WaitUntil([&]() -> bool {
        if (fail) {
            throw IOException("predicate");
        }
        return false;
    });
    fail = true;
    Step();
    EXPECT_TRUE(waiting.IsFaulted());
    EXPECT_THROW(waiting.Result(), IOException);
}

TEST_F(AwaitablesTest, CancellingAWaitCompletesItAtOnce) {
    using Factory = std::function<Task<>(CancellationToken)>;
    struct Case {
        const char* name;
        Factory factory;
        // Zero for the two waits that a single frame would finish, as they have to be cancelled
        // while still pending.
        int framesBeforeCancel;
    };
    const Case cases[] = {
        {"next frame", [](CancellationToken token) { return NextFrame(token); }, 0},
        {"end of frame", [](CancellationToken token) { return EndOfFrame(token); }, 0},
        {"delay", [](CancellationToken token) { return Delay(5.0, DelayType::DeltaTime, token); }, 3},
        {"delay frames", [](CancellationToken token) { return DelayFrames(10, token); }, 3},
        {"wait until", [](CancellationToken token) { return WaitUntil([] { return false; }, token); }, 3},
    };
    for (const auto& [name, factory, framesBeforeCancel] : cases) {
        SCOPED_TRACE(name);
        auto log = std::make_shared<Log>();
        CancellationTokenSource source;
        Task<> waiting = RecordOutcome(factory(source.Token()), log);
        Step(framesBeforeCancel);
        EXPECT_TRUE(log->empty());
        source.Cancel();
        // Resumed from inside Cancel, before any further frame.
        EXPECT_EQ(*log, (Log{"canceled@" + std::to_string(Time::FrameCount())}));
        EXPECT_TRUE(waiting.IsCompleted());
        // Twenty frames outlast the ten-frame delay, so a wait left behind in the loop would have
        // resumed its coroutine a second time by now.
        Step(20);
        EXPECT_EQ(log->size(), 1U);

        // Each kind of wait also has to refuse a token that was cancelled before the call.
        CancellationTokenSource cancelled;
        cancelled.Cancel();
        EXPECT_TRUE(factory(cancelled.Token()).IsCanceled());
    }
}

TEST_F(AwaitablesTest, CancelOnAnotherThreadResumesInNextPostedWorkPhase) {
    auto log = std::make_shared<Log>();
    CancellationTokenSource source;
    Task<> waiting = RecordOutcome(Delay(5.0, DelayType::DeltaTime, source.Token()), log);
    // The lambda holds its own copy of the source, which shares the cancellation with the
    // original. It is mutable because captured copies are otherwise const.
    std::thread canceller([source]() mutable { source.Cancel(); });
    canceller.join();
    // After the join the cancel is complete, yet the coroutine has not resumed: it must not run on
    // the cancelling thread.
    EXPECT_TRUE(log->empty());
    Step();
    // Posted work runs before the frame advances time.
    EXPECT_EQ(*log, (Log{"canceled@0"}));
}

TEST_F(AwaitablesTest, WaitFinishedBeforeCancelIgnoresIt) {
    auto log = std::make_shared<Log>();
    CancellationTokenSource source;
    Task<> waiting = RecordOutcome(NextFrame(source.Token()), log);
    Step();
    // The wait has already ended, so the cancel changes nothing and no second line is logged.
    source.Cancel();
    EXPECT_EQ(*log, (Log{"done@1"}));
}

// The exception leaves the call itself and is not stored in a task, so a bad argument is noticed
// even if nobody awaits the result.
TEST_F(AwaitablesTest, RejectsNegativeDelays) {
    EXPECT_THROW(Delay(-1.0), ArgumentOutOfRangeException);
    EXPECT_THROW(DelayFrames(-1), ArgumentOutOfRangeException);
}

} // namespace
} // namespace Platform

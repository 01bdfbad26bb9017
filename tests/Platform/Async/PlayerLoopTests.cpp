/*
 * Drives the frame loop by hand and checks what one frame does: posted work first, then the phases
 * in a fixed order, with time advanced by the delta the test feeds in. Other threads may only post
 * work; it runs when the loop's own thread steps. Further tests cover how long the loop may sleep,
 * how failures inside work are reported, and what subscriptions and posters do once the loop is
 * gone.
 */
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/Time.h"
#include "Support/PlayerLoopFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

class PlayerLoopTest : public Testing::PlayerLoopFixture {};

TEST_F(PlayerLoopTest, IdleSecondsSayHowLongTheLoopMayGoWithoutAFrame) {
    constexpr double Forever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Loop().IdleSeconds(), Forever);

    // A plain frame wait takes whichever frame comes.
    CancellationTokenSource cancellation;
    // This wait adds no deadline, so the idle time stays infinite; a loop that sleeps on it will
    // wake for some other reason.
    Task<> frame = NextFrame(cancellation.Token());
    EXPECT_EQ(Loop().IdleSeconds(), Forever);

    // Delays give their time left, scaled time at the time scale.
    Task<> unscaled = Delay(2.0, DelayType::UnscaledDeltaTime, cancellation.Token());
    EXPECT_DOUBLE_EQ(Loop().IdleSeconds(), 2.0);
    // Thirty frames of 0.05 seconds use up 1.5 of the 2.0 seconds, leaving 0.5.
    Step(30, 0.05);
    EXPECT_NEAR(Loop().IdleSeconds(), 0.5, 1e-9);
    Loop().SetTimeScale(0.25F);
    // At a time scale of 0.25, 0.1 scaled seconds take 0.1 / 0.25 = 0.4 real seconds. That is less
    // than the 0.5 left on the other delay, and the smallest wait is the one reported.
    Task<> scaled = Delay(0.1, DelayType::DeltaTime, cancellation.Token());
    EXPECT_NEAR(Loop().IdleSeconds(), 0.4, 1e-6);
    // With scaled time stopped the scaled delay can never come due, so it must drop out of the
    // answer and leave the unscaled 0.5.
    Loop().SetTimeScale(0);
    EXPECT_NEAR(Loop().IdleSeconds(), 0.5, 1e-9);
    Loop().SetTimeScale(1);

    // Waits that look at something every frame, and posted work, want the next frame.
    bool ready = false;
    // The loop cannot know when the predicate will change, so it has to ask for a frame at once,
    // hence 0.
    Task<> until = WaitUntil([&ready] { return ready; }, cancellation.Token());
    EXPECT_EQ(Loop().IdleSeconds(), 0);
    ready = true;
    Step();
    EXPECT_TRUE(until.IsCompleted());
    Task<> frames = DelayFrames(3, cancellation.Token());
    EXPECT_EQ(Loop().IdleSeconds(), 0);
    Step(3);
    // The frame wait is over and no longer asks for an immediate frame. What remains depends on
    // the delays, so only a value above zero is checked.
    EXPECT_GT(Loop().IdleSeconds(), 0);
    Loop().Post([] {});
    EXPECT_EQ(Loop().IdleSeconds(), 0);
    cancellation.Cancel();
    // Cancelling clears the waits, but the work posted above still holds the idle time at 0 until
    // a frame has run it.
    Step();
    EXPECT_EQ(Loop().IdleSeconds(), Forever);
}

TEST_F(PlayerLoopTest, WorkPostedWhileWakingIsOnCallsTheWakeHandlerOnThePostingThread) {
    std::atomic<int> wakes{0};
    Loop().SetWakeHandler([&wakes] { ++wakes; });
    // Joining before the check makes the count final. Waking is still off, so this post must not
    // call the handler.
    std::thread([this] { Loop().Post([] {}); }).join();
    EXPECT_EQ(wakes.load(), 0);
    // Only posts made between these two switches call the handler, which is why the total is 1 and
    // not 2.
    Loop().SetWakeOnPost(true);
    std::thread([this] { Loop().Post([] {}); }).join();
    Loop().SetWakeOnPost(false);
    EXPECT_EQ(wakes.load(), 1);
    Step();
}

TEST_F(PlayerLoopTest, IsCurrentOnItsThreadOnly) {
    EXPECT_TRUE(PlayerLoop::HasCurrent());
    EXPECT_EQ(&PlayerLoop::Current(), &Loop());
    EXPECT_TRUE(Loop().IsMainThread());
    // Both start as true, so a false afterwards must have been written by the other thread.
    bool otherHasCurrent = true;
    bool otherIsMain = true;
    std::thread other([&] {
        otherHasCurrent = PlayerLoop::HasCurrent();
        otherIsMain = Loop().IsMainThread();
    });
    other.join();
    EXPECT_FALSE(otherHasCurrent);
    EXPECT_FALSE(otherIsMain);
}

TEST_F(PlayerLoopTest, RunsPostedWorkThenPhasesInOrder) {
    std::vector<std::string> calls;
    std::vector<PhaseSubscription> subscriptions;
    // Listed in the exact reverse of the expected order, so a loop that merely ran handlers in
    // order of registration would fail.
    const std::pair<PlayerLoopPhase, const char*> phases[] = {
        {PlayerLoopPhase::EndOfFrame, "end"},   {PlayerLoopPhase::Render, "render"},
        {PlayerLoopPhase::PreRender, "layout"}, {PlayerLoopPhase::LateUpdate, "late"},
        {PlayerLoopPhase::Update, "update"},
    };
    for (const auto& [phase, name] : phases) {
        // The subscriptions are kept in a vector because destroying one removes its handler. The
        // closure copies the name pointer, as the loop variable is gone by the time it runs.
        subscriptions.push_back(
            Loop().AddPhaseHandler(phase, [&calls, name = name] { calls.push_back(name); }));
    }
    // Posted after the handlers were added, yet expected first, because the queue is drained
    // before the Update phase.
    Loop().Post([&] { calls.push_back("posted"); });

    Step();

    EXPECT_EQ(calls, (std::vector<std::string>{"posted", "update", "late", "layout", "render", "end"}));
}

TEST_F(PlayerLoopTest, WorkPostedFromOtherThreadsRunsInPostOrder) {
    std::vector<int> order;
    std::thread producer([&] {
        for (int index = 0; index < 100; ++index) {
            // The index is copied for each item, while order is shared by reference. That needs no
            // lock, since the items run on the stepping thread after the producer has been joined.
            Loop().Post([&order, index] { order.push_back(index); });
        }
    });
    producer.join();
    // Posting from another thread only queues; nothing has run on the producer.
    EXPECT_TRUE(order.empty());
    Step();
    ASSERT_EQ(order.size(), 100U);
    for (int index = 0; index < 100; ++index) {
        EXPECT_EQ(order[static_cast<std::size_t>(index)], index);
    }
}

TEST_F(PlayerLoopTest, WorkPostedWhileDrainingRunsNextFrame) {
    int calls = 0;
    Loop().Post([&] {
        ++calls;
        // Work added during the drain is left for the next frame, so an item that keeps posting
        // itself cannot hold up the current one.
        Loop().Post([&] { ++calls; });
    });
    Step();
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(PlayerLoopTest, ThrowingWorkIsReportedAndTheFrameGoesOn) {
    std::vector<std::string> reported;
    // The hook refers to a local vector, so it has to be removed before the test returns.
    SetUnobservedExceptionHandler([&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            reported.push_back(error.what());
        }
    });
    std::vector<std::string> calls;
    // Added before the other Update handler, so the throw comes first and the second handler shows
    // that the phase went on.
    PhaseSubscription failing =
        Loop().AddPhaseHandler(PlayerLoopPhase::Update, [] { throw IOException("handler"); });
    PhaseSubscription next =
        Loop().AddPhaseHandler(PlayerLoopPhase::Update, [&] { calls.push_back("update"); });
    Loop().Post([] { throw IOException("posted"); });
    Loop().Post([&] { calls.push_back("posted"); });

    // Two frames: the posted items run once, in the first, while the phase handlers run in both.
    // That gives one "posted" and two "handler" reports.
    Step(2);
    SetUnobservedExceptionHandler({});

    EXPECT_EQ(calls, (std::vector<std::string>{"posted", "update", "update"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"posted", "handler", "handler"}));
}

TEST_F(PlayerLoopTest, HandlerAddedDuringAPhaseRunsFromTheNextFrame) {
    PhaseSubscription inner;
    int innerCalls = 0;
    bool subscribed = false;
    PhaseSubscription subscriber = Loop().AddPhaseHandler(PlayerLoopPhase::Update, [&] {
        // Without the flag, a new inner subscription would replace the old one in every frame, and
        // its first call would be put off each time.
        if (!subscribed) {
            subscribed = true;
            inner = Loop().AddPhaseHandler(PlayerLoopPhase::Update, [&] { ++innerCalls; });
        }
    });
    Step();
    EXPECT_EQ(innerCalls, 0);
    Step();
    EXPECT_EQ(innerCalls, 1);
}

TEST_F(PlayerLoopTest, DisposedHandlerStopsEvenFromInsideItself) {
    int calls = 0;
    // Declared before it is assigned so that the handler can refer to it and dispose of itself.
    PhaseSubscription subscription;
    subscription = Loop().AddPhaseHandler(PlayerLoopPhase::LateUpdate, [&] {
        ++calls;
        // The handler being disposed is the one now running, so Dispose must return without
        // waiting for it to end and must leave the running closure intact.
        subscription.Dispose();
    });
    Step(3);
    EXPECT_EQ(calls, 1);

    int scopedCalls = 0;
    {
        // Runs in the one frame inside the scope; the destructor then removes it, so the second
        // frame adds nothing.
        PhaseSubscription scoped = Loop().AddPhaseHandler(PlayerLoopPhase::Render, [&] { ++scopedCalls; });
        Step();
    }
    Step();
    EXPECT_EQ(scopedCalls, 1);
}

// A plain test without the fixture, because it has to end the loop's life itself. Disposing a
// subscription afterwards must not reach into the destroyed loop, and the thread must no longer
// have a current loop.
TEST(PlayerLoopLifetimeTest, SubscriptionOutlivingTheLoopIsHarmless) {
    PhaseSubscription subscription;
    {
        PlayerLoop loop;
        subscription = loop.AddPhaseHandler(PlayerLoopPhase::Update, [] {});
    }
    EXPECT_FALSE(PlayerLoop::HasCurrent());
    subscription.Dispose();
}

TEST_F(PlayerLoopTest, TimeFollowsTheFedDeltasAndTheScale) {
    Step(2, 0.5);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 1.0);

    Time::SetTimeScale(0.5F);
    // The scale applies to this frame only: scaled time goes from 1.0 to 1.25, while unscaled time
    // goes from 1.0 to 1.5. With no realtime source set, realtime equals the unscaled total.
    Step(1, 0.5);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 1.25);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.5);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5F);
    EXPECT_EQ(Time::FrameCount(), 3);

    // Negative scales are refused. Zero is accepted, as the idle test above relies on it.
    EXPECT_THROW(Time::SetTimeScale(-1.0F), ArgumentOutOfRangeException);
}

TEST_F(PlayerLoopTest, RealtimeComesFromTheSourceWhenSet) {
    double clock = 100.0;
    // Realtime then reports the source's reading itself, 107.5, and not the 7.5 that passed since
    // it was set. Unscaled time still adds up the fed deltas.
    Loop().SetRealtimeSource([&] { return clock; });
    clock = 107.5;
    Step(1, 0.25);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 107.5);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.25);
}

} // namespace
} // namespace Platform

namespace Platform {
namespace {

TEST(LoopPosterTest, PostsWhileTheLoopLivesAndDropsWorkAfterItsEnd) {
    std::shared_ptr<LoopPoster> poster;
    int ran = 0;
    {
        PlayerLoop loop;
        // The poster is shared and may outlive the loop, so another thread can hold it without
        // knowing whether the loop still exists.
        poster = loop.Poster();
        std::thread other([&] { EXPECT_TRUE(poster->Post([&] { ++ran; })); });
        other.join();
        loop.RunFrame(1.0 / 60);
        EXPECT_EQ(ran, 1);
    }
    // Its only owner is moved into the work item below, so the weak pointer expires just when that
    // item has been destroyed.
    auto witness = std::make_shared<int>(0);
    std::weak_ptr<int> dropped = witness;
    std::thread late([&, captured = std::move(witness)]() mutable {
        // After the loop's end Post must report false and also release the refused work, or
        // whatever the work had captured would be kept alive.
        EXPECT_FALSE(poster->Post([captured = std::move(captured), &ran] { ++ran; }));
    });
    late.join();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(dropped.expired());
}

} // namespace
} // namespace Platform

/*
 * Checks how streams meet awaited code: taking a stream's first value as a task, running awaited
 * handlers for its values, and tying a subscription to a cancellation token. Values are pushed by
 * hand and frames pass only through the fixture's Step, so the order of events is fixed. Handlers
 * write to a HandlerLog that is compared after each stage, which shows what happened at once
 * inside a call and what needed frames.
 */
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Reactive/FirstAsync.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/ReplaySubject.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/SubscribeAwait.h"
#include "StreamRecorder.h"
#include "Support/PlayerLoopFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
namespace {

using Testing::CapturedUnhandledErrors;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::StreamRecorder;

std::string FailureText(const std::exception_ptr& error) {
    return StreamRecorder<int>::TextOf(error);
}

class FirstValueTest : public ::Testing::PlayerLoopFixture {};

TEST_F(FirstValueTest, SettlesOnTheFirstEventOfTheStream) {
    enum class Outcome { Value, Failed, Canceled };
    struct Case {
        const char* Name;
        std::function<void(Subject<int>&, CancellationTokenSource&)> Act;
        Outcome Expected;
        int Value;
        std::string Failure;
    };
    // 'value' sends a second number to show that the first one stays, and 'canceled' sends one
    // after the cancel to show that it comes too late. A disposed stream fails with the same
    // message as an empty one.
    const Case cases[] = {
        {"value",
         [](auto& subject, auto&) {
             subject.OnNext(4);
             subject.OnNext(5);
         },
         Outcome::Value, 4, ""},
        {"empty end", [](auto& subject, auto&) { subject.OnCompleted(); }, Outcome::Failed, 0,
         "Sequence contains no elements."},
        {"disposed stream", [](auto& subject, auto&) { subject.Dispose(); }, Outcome::Failed, 0,
         "Sequence contains no elements."},
        {"error", [](auto& subject, auto&) { subject.OnError(std::make_exception_ptr(IOException("lost"))); },
         Outcome::Failed, 0, "lost"},
        {"canceled",
         [](auto& subject, auto& source) {
             source.Cancel();
             subject.OnNext(4);
         },
         Outcome::Canceled, 0, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        Subject<int> subject;
        CancellationTokenSource source;
        Task<int> first = FirstAsync(subject, source.Token());
        EXPECT_FALSE(first.IsCompleted());

        testCase.Act(subject, source);

        // No frame is stepped before this, so the task must settle inside the call that delivers
        // the event. ASSERT leaves the test before a result is read from an unfinished task.
        ASSERT_TRUE(first.IsCompleted());
        EXPECT_FALSE(subject.HasObservers());
        switch (testCase.Expected) {
        case Outcome::Value:
            EXPECT_EQ(first.Result(), testCase.Value);
            break;
        case Outcome::Failed:
            EXPECT_TRUE(first.IsFaulted());
            EXPECT_EQ(FailureText(first.Exception()), testCase.Failure);
            break;
        case Outcome::Canceled:
            EXPECT_TRUE(first.IsCanceled());
            break;
        }
    }
}

// An end without a value gives nullopt here, where FirstAsync fails with 'Sequence contains no
// elements.'
TEST_F(FirstValueTest, FirstOrEndGivesNothingWhenTheStreamEnds) {
    Subject<int> ending;
    Subject<int> giving;
    Task<std::optional<int>> ended = FirstOrEndAsync(ending);
    Task<std::optional<int>> given = FirstOrEndAsync(giving);
    ending.OnCompleted();
    giving.OnNext(9);
    EXPECT_EQ(ended.Result(), std::nullopt);
    EXPECT_EQ(given.Result(), 9);
}

// Both sources hand over their value during the subscribing call itself. No later event comes, so
// a value missed at that moment would leave the task unfinished.
TEST_F(FirstValueTest, TakesAValueDeliveredWhileSubscribing) {
    ReactiveProperty<int> property(3);
    ReplaySubject<std::string> replay(1);
    replay.OnNext("kept");
    Task<int> current = FirstAsync(property);
    Task<std::string> replayed = FirstAsync(replay);
    EXPECT_EQ(current.Result(), 3);
    EXPECT_EQ(replayed.Result(), "kept");
}

TEST_F(FirstValueTest, AlreadyCanceledTokenDoesNotSubscribe) {
    Subject<int> subject;
    CancellationTokenSource source;
    source.Cancel();
    // Subscribing to the filtered stream would subscribe to subject in turn, so HasObservers also
    // reveals a subscription made through Where.
    Task<int> first = FirstAsync(subject.Where([](int) { return true; }), source.Token());
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_FALSE(subject.HasObservers());
}

// The handlers: each records its start and its end, and takes `frames`
// frames (an awaited frame delay under the handler's token).
struct HandlerLog {
    std::vector<std::string> Lines;
    // Copies, kept so that a test can ask about cancellation after the handler has ended.
    std::vector<CancellationToken> Tokens;
};

// Runs up to its wait as soon as it is called, so 'start' is logged without a Step. A cancel makes
// the delay throw, and the catch changes the closing line from 'end 1' to 'canceled 1'. `log` is a
// reference held across the wait, so it must outlive the task.
Task<> TakeFrames(HandlerLog& log, int value, int frames, CancellationToken token) {
    log.Lines.push_back("start " + std::to_string(value));
    log.Tokens.push_back(token);
    std::string end = "end ";
    try {
        Task<> delay = DelayFrames(frames, token);
        co_await delay;
    } catch (const OperationCanceledException&) {
        end = "canceled ";
    }
    log.Lines.push_back(end + std::to_string(value));
    // The catch above has swallowed the cancellation. Throwing it again makes the task end as
    // cancelled instead of successful; without a cancel this does nothing.
    token.ThrowIfCancellationRequested();
}

Task<> FailOnTwo(HandlerLog& log, int value, CancellationToken) {
    log.Lines.push_back("handled " + std::to_string(value));
    if (value == 2) {
        throw InvalidOperationException("cannot handle 2");
    }
    // Makes this function a coroutine, so the exception for 2 travels in the returned task instead
    // of leaving the call directly.
    co_return;
}

class SubscribeAwaitTest : public ::Testing::PlayerLoopFixture {};

TEST_F(SubscribeAwaitTest, SequentialRunsHandlersOneAtATimeInArrivalOrder) {
    Subject<int> subject;
    HandlerLog log;
    auto subscription = SubscribeAwait(
        subject, [&log](int value, CancellationToken token) { return TakeFrames(log, value, 2, token); },
        AwaitOperation::Sequential);

    // 1 starts at once and the others queue. Three handlers of two frames each need six steps, and
    // the test takes 1 + 2 + 4 = 7; after the first three, handler 1 has ended and handler 2 is
    // still running.
    subject.OnNext(1);
    subject.OnNext(2);
    Step();
    subject.OnNext(3);
    EXPECT_THAT(log.Lines, ElementsAre("start 1"));

    Step(2);
    EXPECT_THAT(log.Lines, ElementsAre("start 1", "end 1", "start 2"));
    Step(4);
    EXPECT_THAT(log.Lines, ElementsAre("start 1", "end 1", "start 2", "end 2", "start 3", "end 3"));
    for (const auto& token : log.Tokens) {
        EXPECT_FALSE(token.IsCancellationRequested());
    }
}

TEST_F(SubscribeAwaitTest, SwitchCancelsTheRunningHandlerWhenTheNextValueComes) {
    CapturedUnhandledErrors errors;
    Subject<int> subject;
    HandlerLog log;
    auto subscription = SubscribeAwait(
        subject, [&log](int value, CancellationToken token) { return TakeFrames(log, value, 3, token); },
        AwaitOperation::Switch);

    subject.OnNext(1);
    Step();
    subject.OnNext(2);
    // There is no Step between OnNext(2) and this check: the old handler logs its cancellation
    // inside that call, before the new one starts.
    EXPECT_THAT(log.Lines, ElementsAre("start 1", "canceled 1", "start 2"));
    ASSERT_EQ(log.Tokens.size(), 2u);
    EXPECT_TRUE(log.Tokens[0].IsCancellationRequested());
    EXPECT_FALSE(log.Tokens[1].IsCancellationRequested());

    Step(3);
    EXPECT_THAT(log.Lines, ElementsAre("start 1", "canceled 1", "start 2", "end 2"));
    // A cancelled handler is a normal end, not a failure.
    EXPECT_THAT(errors.Texts, IsEmpty());
}

TEST_F(SubscribeAwaitTest, DropIgnoresValuesWhileAHandlerRuns) {
    Subject<int> subject;
    HandlerLog log;
    auto subscription = SubscribeAwait(
        subject, [&log](int value, CancellationToken token) { return TakeFrames(log, value, 2, token); },
        AwaitOperation::Drop);

    subject.OnNext(1);
    // 2 and 3 arrive during the two frames of handler 1 and are lost, not queued. 4 comes after
    // that handler has ended, which shows that the subscription still works.
    subject.OnNext(2);
    Step();
    subject.OnNext(3);
    Step(2);
    EXPECT_THAT(log.Lines, ElementsAre("start 1", "end 1"));
    subject.OnNext(4);
    Step(2);
    EXPECT_THAT(log.Lines, ElementsAre("start 1", "end 1", "start 4", "end 4"));
    for (const auto& token : log.Tokens) {
        EXPECT_FALSE(token.IsCancellationRequested());
    }
}

TEST_F(SubscribeAwaitTest, DisposingCancelsTheRunningHandlerAndDropsTheQueue) {
    const AwaitOperation operations[] = {AwaitOperation::Sequential, AwaitOperation::Switch};
    for (const auto operation : operations) {
        SCOPED_TRACE(static_cast<int>(operation));
        Subject<int> subject;
        HandlerLog log;
        auto subscription = SubscribeAwait(
            subject, [&log](int value, CancellationToken token) { return TakeFrames(log, value, 5, token); },
            operation);
        subject.OnNext(1);
        // Sequential holds 2 in its queue. With Switch, 2 would cancel handler 1 before the
        // disposal and start another, and the expected lines would no longer fit.
        if (operation == AwaitOperation::Sequential) {
            subject.OnNext(2);
        }
        Step();

        subscription.Dispose();
        subject.OnNext(3);
        // Twice the handler's five frames, so a queued or late value that was still handled would
        // show up in the log.
        Step(10);

        EXPECT_THAT(log.Lines, ElementsAre("start 1", "canceled 1"));
        EXPECT_TRUE(log.Tokens[0].IsCancellationRequested());
        EXPECT_FALSE(subject.HasObservers());
    }
}

TEST_F(SubscribeAwaitTest, FailingHandlerGoesToTheHookAndTheNextValueIsHandled) {
    CapturedUnhandledErrors errors;
    Subject<int> subject;
    HandlerLog log;
    auto subscription = SubscribeAwait(
        subject, [&log](int value, CancellationToken token) { return FailOnTwo(log, value, token); });
    // FailOnTwo does not wait, so each value is handled inside OnNext and no Step is needed. The
    // failure on 2 must reach the error hook without ending the subscription, or 3 would be
    // missing.
    for (int value : {1, 2, 3}) {
        subject.OnNext(value);
    }
    EXPECT_THAT(log.Lines, ElementsAre("handled 1", "handled 2", "handled 3"));
    EXPECT_THAT(errors.Texts, ElementsAre("cannot handle 2"));
}

TEST_F(SubscribeAwaitTest, PropertyValueAtSubscriptionIsHandledFirst) {
    ReactiveProperty<int> property(7);
    HandlerLog log;
    auto subscription = SubscribeAwait(
        property.Skip(0),
        [&log](int value, CancellationToken token) { return TakeFrames(log, value, 1, token); },
        AwaitOperation::Switch);
    // Skip(0) leaves nothing out, so 7 was delivered on subscribing and its handler is already
    // waiting here; 8 then cancels it.
    property.SetValue(8);
    Step();
    EXPECT_THAT(log.Lines, ElementsAre("start 7", "canceled 7", "start 8", "end 8"));
}

TEST(DisposableLifetime, EndsWhenTheLifetimeTokenIsCanceled) {
    struct Case {
        const char* Name;
        bool CancelBefore;
        bool CancelAfter;
        bool Cancelable;
        std::vector<int> Seen;
    };
    // A token cancelled before AddTo must end the subscription at once, so nothing is seen.
    // CancellationToken::None() is not tied to `destroyed`, so cancelling that source does not
    // reach the last case.
    const Case cases[] = {
        {"live until canceled", false, true, true, {1}},
        {"already canceled", true, false, true, {}},
        {"never canceled", false, false, true, {1, 2}},
        {"token without source", false, false, false, {1, 2}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        Subject<int> subject;
        CancellationTokenSource destroyed;
        if (testCase.CancelBefore) {
            destroyed.Cancel();
        }
        std::vector<int> seen;
        subject.Subscribe([&seen](int value) { seen.push_back(value); })
            .AddTo(testCase.Cancelable ? destroyed.Token() : CancellationToken::None());
        subject.OnNext(1);
        if (testCase.CancelAfter) {
            destroyed.Cancel();
        }
        subject.OnNext(2);
        EXPECT_EQ(seen, testCase.Seen);
        // Ends a subscription still tied to the token while `seen`, which its handler refers to,
        // is alive.
        destroyed.Cancel();
    }
}

} // namespace
} // namespace Platform

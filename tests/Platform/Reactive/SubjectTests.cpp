/*
 * Covers the life of a subscription: who receives a value, how a stream ends, and what happens
 * when handles, callbacks or the subject itself go away, even in the middle of a publication. The
 * subject tests change the set of observers and then compare the recorded order of calls. Errors
 * that no observer takes are caught through the unhandled-error handler, which has to be installed
 * before publishing. Replay, commands and the handle types that own subscriptions are tested on
 * the same pattern.
 */
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveCommand.h"
#include "Platform/Reactive/ReplaySubject.h"
#include "Platform/Reactive/Subject.h"
#include "StreamRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Platform {
namespace {

using Testing::CapturedUnhandledErrors;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::StreamRecorder;

TEST(Subject, DeliversOnlyToObserversPresentAtEachValue) {
    Subject<int> subject;
    // Nobody is subscribed yet, so this value is lost; a plain subject keeps nothing for early,
    // which starts with 2.
    subject.OnNext(1);
    StreamRecorder<int> early;
    auto earlySubscription = early.SubscribeTo(subject);
    subject.OnNext(2);
    StreamRecorder<int> late;
    auto lateSubscription = late.SubscribeTo(subject);
    subject.OnNext(3);

    EXPECT_THAT(early.Values, ElementsAre(2, 3));
    EXPECT_THAT(late.Values, ElementsAre(3));
}

TEST(Subject, EndReachesObserversOnceAndLateSubscribersAtOnce) {
    // Lists the ways to end a subject. Dispose counts as a normal completion, while a failure
    // delivers its error and no completion.
    struct Case {
        const char* Name;
        void (*End)(Subject<int>&);
        int Completions;
        std::vector<std::string> Errors;
    };
    const Case cases[] = {
        {"completed", [](Subject<int>& subject) { subject.OnCompleted(); }, 1, {}},
        {"disposed", [](Subject<int>& subject) { subject.Dispose(); }, 1, {}},
        {"failed",
         [](Subject<int>& subject) {
             subject.OnError(std::make_exception_ptr(std::runtime_error("broken")));
         },
         0,
         {"broken"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        Subject<int> subject;
        StreamRecorder<int> before;
        auto subscription = before.SubscribeTo(subject);
        testCase.End(subject);
        // Ending twice and then sending 7 must add nothing. A subscriber that comes after the end
        // is told of it straight away, so both recorders are held to the same expectations.
        testCase.End(subject);
        subject.OnNext(7);
        StreamRecorder<int> after;
        auto lateSubscription = after.SubscribeTo(subject);

        for (const auto* recorder : {&before, &after}) {
            EXPECT_THAT(recorder->Values, IsEmpty());
            EXPECT_EQ(recorder->Completions, testCase.Completions);
            EXPECT_EQ(recorder->Errors, testCase.Errors);
        }
        EXPECT_FALSE(subject.HasObservers());
    }
}

TEST(Subject, DestructionCompletesObservers) {
    StreamRecorder<int> recorder;
    // Declared outside the block so that the handle outlives the subject. The destructor completes
    // the observer, and disposing the handle afterwards has to cope with the subject being gone.
    Disposable subscription;
    {
        Subject<int> subject;
        subscription = recorder.SubscribeTo(subject);
    }
    EXPECT_EQ(recorder.Completions, 1);
    subscription.Dispose();
}

TEST(Subject, DroppingOrDisposingTheHandleEndsTheSubscription) {
    Subject<int> subject;
    StreamRecorder<int> dropped;
    StreamRecorder<int> disposed;
    { auto subscription = dropped.SubscribeTo(subject); }
    auto subscription = disposed.SubscribeTo(subject);
    subject.OnNext(1);
    subscription.Dispose();
    // A second Dispose has no further effect. The dropped recorder got nothing, as its handle died
    // at the end of its block before the first value.
    subscription.Dispose();
    subject.OnNext(2);

    EXPECT_THAT(dropped.Values, IsEmpty());
    EXPECT_THAT(disposed.Values, ElementsAre(1));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, ObserversMaySubscribeAndUnsubscribeDuringOnNext) {
    Subject<int> subject;
    std::vector<std::string> seen;
    // The handles are declared up front because the first callback refers to them, including its
    // own.
    Disposable first;
    Disposable second;
    Disposable third;
    Disposable added;
    first = subject.Subscribe([&](int value) {
        seen.push_back("first " + std::to_string(value));
        // The callback removes itself while it runs and goes on using its captures below, so the
        // subject must keep it alive until it returns.
        first.Dispose();  // itself
        second.Dispose(); // an observer later in the same walk
        // An empty handle counts as disposed, so the first call goes on to subscribe.
        if (!added.IsDisposed()) {
            return;
        }
        added = subject.Subscribe([&](int later) { seen.push_back("added " + std::to_string(later)); });
    });
    second = subject.Subscribe([&](int value) { seen.push_back("second " + std::to_string(value)); });
    third = subject.Subscribe([&](int value) { seen.push_back("third " + std::to_string(value)); });

    subject.OnNext(1);
    subject.OnNext(2);

    // In the walk for 1, second is skipped because it was removed before its turn, and added is
    // left out because it joined during the walk. The walk for 2 reaches third and added.
    EXPECT_THAT(seen, ElementsAre("first 1", "third 1", "third 2", "added 2"));
}

TEST(Subject, RemovedObserverMayOwnAnotherSubscriptionOfTheSameSubject) {
    // Removing the owner destroys its callback, which ends the other
    // subscription from inside the removal.
    const bool removeDuringOnNext[] = {false, true};
    // The owner's callback holds the handle of the second subscription. The removal happens either
    // between two values or while the owner's own callback is running.
    for (const bool duringOnNext : removeDuringOnNext) {
        SCOPED_TRACE(duringOnNext);
        Subject<int> subject;
        std::vector<int> seen;
        auto owned = std::make_shared<Disposable>();
        auto owner = std::make_shared<Disposable>();
        *owner = subject.Subscribe([owned, owner, duringOnNext](int) {
            if (duringOnNext) {
                owner->Dispose();
            }
        });
        *owned = subject.Subscribe([&](int value) { seen.push_back(value); });
        // Leaves the callback as the holder of that handle, so destroying the callback ends the
        // second subscription.
        owned.reset();
        auto later = subject.Subscribe([&](int value) { seen.push_back(value * 10); });

        if (duringOnNext) {
            subject.OnNext(1);
        } else {
            owner->Dispose();
        }
        subject.OnNext(2);

        // Removed during the walk for 1, the owner's callback is still running, so the second
        // observer gets its 1 before its subscription ends; later adds 10, then 20. Removed
        // beforehand, only the 20 for value 2 is left.
        const std::vector<int> expected = duringOnNext ? std::vector<int>{1, 10, 20} : std::vector<int>{20};
        EXPECT_EQ(seen, expected);
        owner.reset();
    }
}

TEST(Subject, ObserverMayDestroyTheSubjectWhileItPublishes) {
    auto subject = std::make_unique<Subject<int>>();
    StreamRecorder<int> recorder;
    // Destroys the subject inside its own OnNext, which must then finish without touching the
    // destroyed object. The recorder stands later in the walk and gets the completion instead of
    // the 1.
    auto destroyer = subject->Subscribe([&](int) { subject.reset(); });
    auto recording = recorder.SubscribeTo(*subject);

    subject->OnNext(1);

    EXPECT_EQ(subject, nullptr);
    EXPECT_THAT(recorder.Values, IsEmpty());
    EXPECT_EQ(recorder.Completions, 1);
}

TEST(Subject, FailingHandlerGoesToTheHookAndTheSubscriptionLivesOn) {
    CapturedUnhandledErrors errors;
    Subject<int> subject;
    std::vector<int> failing;
    std::vector<int> healthy;
    // Records before throwing, so the list shows that the handler was called again for 2. Each
    // failure is reported separately and doesn't keep the next observer from its value.
    auto failingSubscription = subject.Subscribe([&](int value) {
        failing.push_back(value);
        throw InvalidOperationException("handler failed");
    });
    auto healthySubscription = subject.Subscribe([&](int value) { healthy.push_back(value); });

    subject.OnNext(1);
    subject.OnNext(2);

    EXPECT_THAT(failing, ElementsAre(1, 2));
    EXPECT_THAT(healthy, ElementsAre(1, 2));
    EXPECT_THAT(errors.Texts, ElementsAre("handler failed", "handler failed"));
}

TEST(Subject, ErrorWithoutErrorHandlerGoesToTheHook) {
    CapturedUnhandledErrors errors;
    Subject<int> subject;
    // Subscribes with a value handler only, so the error has no taker in the subscription and
    // falls to the unhandled-error handler.
    auto subscription = subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(InvalidDataException("bad frame")));
    EXPECT_THAT(errors.Texts, ElementsAre("bad frame"));
}

TEST(Subject, UnitStreamsPublishWithoutValue) {
    Subject<Unit> pressed;
    ReactiveCommand<> command;
    int presses = 0;
    auto fromSubject = pressed.Subscribe([&](Unit) { ++presses; });
    auto fromCommand = command.Subscribe([&](Unit) { ++presses; });
    pressed.OnNext();
    command.Execute();
    // Executing after Dispose publishes nothing: one press from the subject and one from the
    // command make 2.
    command.Dispose();
    command.Execute();
    EXPECT_EQ(presses, 2);
}

TEST(ReplaySubject, ReplaysTheLastValuesOfItsBufferThenTheEnd) {
    struct Case {
        std::size_t BufferSize;
        bool Complete;
        std::vector<int> Replayed;
        int Completions;
    };
    // With 1, 2, 3 already sent, a buffer of 2 replays 2, 3, one of 10 replays all three and one
    // of 0 nothing. Completing keeps the buffer, so a late subscriber still gets 2, 3 and then the
    // end.
    const Case cases[] = {
        {1, false, {3}, 0}, {2, false, {2, 3}, 0}, {10, false, {1, 2, 3}, 0},
        {0, false, {}, 0},  {2, true, {2, 3}, 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.BufferSize);
        ReplaySubject<int> subject(testCase.BufferSize);
        for (int value : {1, 2, 3}) {
            subject.OnNext(value);
        }
        if (testCase.Complete) {
            subject.OnCompleted();
        }
        StreamRecorder<int> late;
        auto subscription = late.SubscribeTo(subject);
        EXPECT_EQ(late.Values, testCase.Replayed);
        EXPECT_EQ(late.Completions, testCase.Completions);

        // A live value arrives whatever the buffer size, even 0, but is dropped once the subject
        // has completed.
        subject.OnNext(4);
        auto expected = testCase.Replayed;
        if (!testCase.Complete) {
            expected.push_back(4);
        }
        EXPECT_EQ(late.Values, expected);
    }
}

TEST(CompositeDisposable, DisposesAllInOrderAndAddsAfterDisposeAtOnce) {
    std::vector<int> disposed;
    CompositeDisposable disposables;
    // AddTo hands the action over to the collection. If the temporary kept it, its destruction at
    // the end of this line would run it and the emptiness check would fail.
    Disposable([&] { disposed.push_back(1); }).AddTo(disposables);
    disposables.Add(Disposable([&] { disposed.push_back(2); }));
    EXPECT_EQ(disposables.Count(), 2u);
    EXPECT_THAT(disposed, IsEmpty());

    disposables.Dispose();
    EXPECT_THAT(disposed, ElementsAre(1, 2));

    // A handle that arrives after Dispose still gets disposed, and disposing the collection again
    // repeats neither 1 nor 2.
    Disposable([&] { disposed.push_back(3); }).AddTo(disposables);
    disposables.Dispose();
    EXPECT_THAT(disposed, ElementsAre(1, 2, 3));
    EXPECT_TRUE(disposables.IsDisposed());
}

TEST(Disposable, MoveAssignmentDisposesWhatWasHeld) {
    int disposed = 0;
    Disposable handle([&] { ++disposed; });
    // Assigning first runs the action held so far, giving 1. Moving the handle on runs nothing,
    // and the final Dispose adds 10 to make 11.
    handle = Disposable([&] { disposed += 10; });
    EXPECT_EQ(disposed, 1);
    Disposable moved = std::move(handle);
    EXPECT_EQ(disposed, 1);
    moved.Dispose();
    EXPECT_EQ(disposed, 11);
}

} // namespace
} // namespace Platform

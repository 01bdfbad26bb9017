/*
 * Pushes values, errors and completions through the stream operators and records what comes out at
 * the far end. Most tests subscribe a recorder to a composed stream before they feed a Subject,
 * since a Subject keeps nothing for later subscribers. The checks cover the values let through,
 * the way an end or an error travels, and whether the source is released. A property is used as a
 * source too, where the current value arrives on subscribing.
 */
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "StreamRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace Platform {
namespace {

using Testing::CapturedUnhandledErrors;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::StreamRecorder;

TEST(Operators, TransformValuesPerSubscription) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        Observable<int> (*Apply)(const Observable<int>&);
        std::vector<int> Expected;
    };
    // Every case gets 1, 2, 2, 3, 4. Skip(3) drops 1, 2, 2 and leaves 3, 4, while
    // DistinctUntilChanged drops just the second 2.
    const Case cases[] = {
        {"where",
         [](const Observable<int>& source) { return source.Where([](int value) { return value % 2 == 0; }); },
         {2, 2, 4}},
        {"select",
         [](const Observable<int>& source) { return source.Select([](int value) { return value * 10; }); },
         {10, 20, 20, 30, 40}},
        {"skip", [](const Observable<int>& source) { return source.Skip(3); }, {3, 4}},
        {"distinct",
         [](const Observable<int>& source) { return source.DistinctUntilChanged(); },
         {1, 2, 3, 4}},
        {"chained",
         [](const Observable<int>& source) {
             // Traced step by step: distinct gives 1, 2, 3, 4, the skip leaves 2, 3, 4, and the
             // filter removes 3.
             return source.DistinctUntilChanged().Skip(1).Where([](int value) { return value != 3; });
         },
         {2, 4}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        Subject<int> subject;
        auto stream = testCase.Apply(subject);
        // Two subscriptions: per-subscription state (Skip's count, the last
        // distinct value) must not be shared.
        StreamRecorder<int> first;
        StreamRecorder<int> second;
        auto firstSubscription = first.SubscribeTo(stream);
        auto secondSubscription = second.SubscribeTo(stream);
        // With a Skip count shared by both recorders, the three skips would be used up by 1, 1 and
        // the first delivery of 2, and the second recorder would wrongly receive a 2.
        for (int value : {1, 2, 2, 3, 4}) {
            subject.OnNext(value);
        }
        subject.OnCompleted();
        EXPECT_EQ(first.Values, testCase.Expected);
        EXPECT_EQ(second.Values, testCase.Expected);
        EXPECT_EQ(first.Completions, 1);
    }
}

TEST(Operators, SelectChangesTheTypeAndPassesErrorsOn) {
    Subject<int> subject;
    StreamRecorder<std::string> recorder;
    auto subscription =
        recorder.SubscribeTo(subject.Select([](int value) { return std::to_string(value) + "!"; }));
    subject.OnNext(5);
    // The error bypasses the mapping function and reaches the recorder unchanged, although the
    // value type has become a string.
    subject.OnError(std::make_exception_ptr(InvalidDataException("stream broke")));
    EXPECT_THAT(recorder.Values, ElementsAre("5!"));
    EXPECT_THAT(recorder.Errors, ElementsAre("stream broke"));
}

TEST(Operators, ThrowingPredicateGoesToTheHookAndLaterValuesStillPass) {
    // Must exist before the values are pushed, so that its handler is installed when the predicate
    // throws.
    CapturedUnhandledErrors errors;
    Subject<int> subject;
    StreamRecorder<int> recorder;
    auto subscription = recorder.SubscribeTo(subject.Where([](int value) {
        if (value == 2) {
            throw FormatException("cannot judge 2");
        }
        return true;
    }));
    for (int value : {1, 2, 3}) {
        subject.OnNext(value);
    }
    // The value whose predicate threw is dropped, and the subscription stays open for 3. The
    // exception goes to the unhandled-error handler, not down the stream as an error.
    EXPECT_THAT(recorder.Values, ElementsAre(1, 3));
    EXPECT_THAT(errors.Texts, ElementsAre("cannot judge 2"));
}

TEST(Operators, DisposingAnOperatorSubscriptionLeavesTheSource) {
    Subject<int> subject;
    StreamRecorder<int> recorder;
    // The streams made by Where and Skip are temporaries that die with this statement, yet the
    // subscription through them stays alive.
    auto subscription = recorder.SubscribeTo(subject.Where([](int) { return true; }).Skip(0));
    EXPECT_TRUE(subject.HasObservers());
    // Disposing the outer handle has to travel up through Skip and Where until the subject has no
    // observer left.
    subscription.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Operators, OperatorOnPropertySeesTheCurrentValueFirst) {
    ReactiveProperty<int> property(3);
    StreamRecorder<int> recorder;
    // The initial 3 passes the filter during the subscribe call itself; -1 is held back and 8
    // comes through.
    auto subscription = recorder.SubscribeTo(property.Where([](int value) { return value > 0; }));
    property.SetValue(-1);
    property.SetValue(8);
    EXPECT_THAT(recorder.Values, ElementsAre(3, 8));
}

TEST(Merge, InterleavesSourcesAndEndsWhenAllHaveEnded) {
    Subject<int> left;
    Subject<int> right;
    StreamRecorder<int> recorder;
    // Values from the right are negated, so the recorded sequence shows which source each one came
    // from.
    auto subscription = recorder.SubscribeTo(Merge(left, right.Select([](int value) { return -value; })));
    left.OnNext(1);
    right.OnNext(2);
    // One ended source must not complete the merge, as the right one still has 3 to deliver.
    left.OnCompleted();
    EXPECT_EQ(recorder.Completions, 0);
    right.OnNext(3);
    right.OnCompleted();
    EXPECT_THAT(recorder.Values, ElementsAre(1, -2, -3));
    EXPECT_EQ(recorder.Completions, 1);
}

TEST(Merge, FirstErrorEndsTheMergeAndLeavesTheOtherSources) {
    Subject<int> left;
    Subject<int> right;
    StreamRecorder<int> recorder;
    auto subscription = recorder.SubscribeTo(Merge(left, right));
    left.OnError(std::make_exception_ptr(IOException("left failed")));
    right.OnNext(1);
    EXPECT_THAT(recorder.Values, IsEmpty());
    EXPECT_THAT(recorder.Errors, ElementsAre("left failed"));
    // The error makes the merge let go of the right source. That subject has not ended itself; its
    // value 1 simply found no observer.
    EXPECT_FALSE(right.HasObservers());
}

TEST(Observable, EmptyHandleRefusesSubscription) {
    // A default-constructed stream has no source behind it and tests as false. Skip throws at the
    // call too, so the mistake shows where the chain is built and not at a later subscription.
    Observable<int> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW((void)empty.Subscribe([](int) {}), NullReferenceException);
    EXPECT_THROW((void)empty.Skip(1), NullReferenceException);
}

} // namespace
} // namespace Platform

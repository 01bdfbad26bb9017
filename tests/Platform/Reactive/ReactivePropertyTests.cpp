/*
 * Checks when a property publishes, what a new subscriber receives and how the property behaves
 * after its end. A property stores a value and is a stream as well, so most tests compare the
 * recorded stream with Value(). Subscribing delivers the current value at once, which is why the
 * recorded sequences start with it or the test drops it first.
 */
#include "Platform/Reactive/ReactiveProperty.h"
#include "StreamRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::StreamRecorder;

TEST(ReactiveProperty, PublishesSetsByMode) {
    struct Case {
        ReactivePropertyMode Mode;
        std::vector<int> Published;
    };
    // Starting from 0, the sets are 1, 1, 2, 2, 1. Distinct compares with the current value only,
    // so the last 1 is published again after the 2.
    const Case cases[] = {
        {ReactivePropertyMode::Distinct, {0, 1, 2, 1}},
        {ReactivePropertyMode::ForceNotify, {0, 1, 1, 2, 2, 1}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.Mode));
        ReactiveProperty<int> property(0, testCase.Mode);
        StreamRecorder<int> recorder;
        auto subscription = recorder.SubscribeTo(property);
        for (int value : {1, 1, 2, 2, 1}) {
            property.SetValue(value);
        }
        EXPECT_EQ(recorder.Values, testCase.Published);
        EXPECT_EQ(property.Value(), 1);
    }
}

TEST(ReactiveProperty, NewSubscriberReceivesTheCurrentValueAtOnce) {
    ReactiveProperty<std::string> property("first");
    property.SetValue("second");
    StreamRecorder<std::string> recorder;
    auto subscription = recorder.SubscribeTo(property);
    EXPECT_THAT(recorder.Values, ElementsAre("second"));
    property.SetValue("third");
    EXPECT_THAT(recorder.Values, ElementsAre("second", "third"));
}

TEST(ReactiveProperty, ReadOnlySideSharesValueAndStream) {
    ReactiveProperty<std::optional<int>> property;
    ReadOnlyReactiveProperty<std::optional<int>> readOnly = property.AsReadOnly();
    StreamRecorder<std::optional<int>> recorder;
    // Skips the empty optional that subscribing delivers, leaving only the 4 set through the
    // writable side.
    auto subscription = recorder.SubscribeTo(readOnly.Skip(1));
    property.SetValue(4);
    EXPECT_EQ(readOnly.Value(), 4);
    EXPECT_THAT(recorder.Values, ElementsAre(std::optional<int>(4)));
}

TEST(ReactiveProperty, DisposeCompletesSubscribersAndStopsPublishing) {
    StreamRecorder<int> before;
    StreamRecorder<int> after;
    // The handles outlive the property, so the counts below would also show a second completion
    // sent by its destructor.
    Disposable subscription;
    Disposable lateSubscription;
    {
        ReactiveProperty<int> property(1);
        subscription = before.SubscribeTo(property);
        property.Dispose();
        // A set after Dispose still stores the value but publishes nothing. The late subscriber
        // gets the completion without a value.
        property.SetValue(2);
        lateSubscription = after.SubscribeTo(property);
        EXPECT_EQ(property.Value(), 2);
        EXPECT_TRUE(property.IsDisposed());
    }
    EXPECT_THAT(before.Values, ElementsAre(1));
    EXPECT_EQ(before.Completions, 1);
    EXPECT_THAT(after.Values, IsEmpty());
    EXPECT_EQ(after.Completions, 1);
}

TEST(ReactiveProperty, SetInsideAHandlerIsPublishedAfterTheValueInHand) {
    ReactiveProperty<int> property(0);
    std::vector<std::string> seen;
    auto clamp = property.Subscribe([&](int value) {
        seen.push_back("clamp " + std::to_string(value));
        if (value > 10) {
            // The nested set waits until 50 has reached every observer. Publishing it at once
            // would give show the values 10 and then 50, leaving it on an outdated one.
            property.SetValue(10);
        }
    });
    auto show = property.Subscribe([&](int value) { seen.push_back("show " + std::to_string(value)); });
    // Drops the initial 0 that both observers received on subscribing.
    seen.clear();

    property.SetValue(50);

    // Every observer ends on the current value.
    EXPECT_THAT(seen, ElementsAre("clamp 50", "show 50", "clamp 10", "show 10"));
    EXPECT_EQ(property.Value(), 10);
}

} // namespace
} // namespace Platform

/*
 * Drives an observable list and the views made from it, and compares the events they publish with
 * the state they leave behind. The list tests subscribe first, change the list and then read both
 * the recorded events and the items, so an event that is missing, doubled or too early shows up.
 * The view tests do the same one level up, where a factory turns each item into an element and the
 * view publishes its own events. Subscriptions are kept in locals because dropping the handle ends
 * them.
 */
#include "Platform/Reactive/ObservableList.h"
#include "StreamRecorder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Testing::StreamRecorder;

using Action = CollectionChangedAction;

// Copies through the iterators, so the result is a snapshot that later changes to the list don't
// touch.
std::vector<std::string> Items(const ObservableList<std::string>& list) {
    return {list.begin(), list.end()};
}

// Runs each operation on a fresh list of a, b, c and compares the whole event, including the side
// that the operation leaves empty.
TEST(ObservableList, EveryOperationPublishesOneEventWithIndexes) {
    struct Case {
        const char* Name;
        std::function<void(ObservableList<std::string>&)> Change;
        std::vector<std::string> After;
        Action ExpectedAction;
        std::vector<std::string> NewItems;
        // Expected to be 0 when there are no new items, so 0 means the front of the list only if
        // NewItems is filled. OldIndex follows the same rule for OldItems.
        std::size_t NewIndex;
        std::vector<std::string> OldItems;
        std::size_t OldIndex;
    };
    // Move(0, 2) turns a, b, c into b, c, a: the target index is the item's place after the move,
    // and the event carries the item as both new and old. Clear and Reset share one action and
    // differ only in NewItems, which Clear leaves empty.
    const Case cases[] = {
        {"add", [](auto& list) { list.Add("d"); }, {"a", "b", "c", "d"}, Action::Add, {"d"}, 3, {}, 0},
        {"add range",
         [](auto& list) {
             // Two items appended to three give one event starting at index 3, the count before
             // the call, and not one event per item.
             list.AddRange({"d", "e"});
         },
         {"a", "b", "c", "d", "e"},
         Action::Add,
         {"d", "e"},
         3,
         {},
         0},
        {"insert",
         [](auto& list) { list.Insert(1, "x"); },
         {"a", "x", "b", "c"},
         Action::Add,
         {"x"},
         1,
         {},
         0},
        {"insert at end",
         [](auto& list) { list.Insert(3, "x"); },
         {"a", "b", "c", "x"},
         Action::Add,
         {"x"},
         3,
         {},
         0},
        {"insert range",
         [](auto& list) {
             list.InsertRange(0, {"x", "y"});
         },
         {"x", "y", "a", "b", "c"},
         Action::Add,
         {"x", "y"},
         0,
         {},
         0},
        {"remove at", [](auto& list) { list.RemoveAt(1); }, {"a", "c"}, Action::Remove, {}, 0, {"b"}, 1},
        {"remove",
         [](auto& list) { EXPECT_TRUE(list.Remove("c")); },
         {"a", "b"},
         Action::Remove,
         {},
         0,
         {"c"},
         2},
        {"set", [](auto& list) { list.Set(0, "z"); }, {"z", "b", "c"}, Action::Replace, {"z"}, 0, {"a"}, 0},
        {"move", [](auto& list) { list.Move(0, 2); }, {"b", "c", "a"}, Action::Move, {"a"}, 2, {"a"}, 0},
        {"clear", [](auto& list) { list.Clear(); }, {}, Action::Reset, {}, 0, {"a", "b", "c"}, 0},
        {"reset", [](auto& list) { list.Reset({"q"}); }, {"q"}, Action::Reset, {"q"}, 0, {"a", "b", "c"}, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        ObservableList<std::string> list({"a", "b", "c"});
        std::vector<CollectionChangedEvent<std::string>> events;
        std::vector<std::vector<std::string>> seenByObserver;
        auto subscription = list.ObserveChanged().Subscribe([&](const auto& event) {
            events.push_back(event);
            // Reads the list from inside the callback. An event sent ahead of the change would
            // store a, b, c here and fail the last check.
            seenByObserver.push_back(Items(list));
        });

        testCase.Change(list);

        EXPECT_EQ(Items(list), testCase.After);
        // Stops the test when no event came, because front() on an empty vector is undefined.
        ASSERT_EQ(events.size(), 1u);
        const auto& event = events.front();
        EXPECT_EQ(event.Action, testCase.ExpectedAction);
        EXPECT_EQ(event.NewItems, testCase.NewItems);
        EXPECT_EQ(event.NewStartingIndex, testCase.NewIndex);
        EXPECT_EQ(event.OldItems, testCase.OldItems);
        EXPECT_EQ(event.OldStartingIndex, testCase.OldIndex);
        // Published after the change.
        EXPECT_EQ(seenByObserver.front(), testCase.After);
    }
}

TEST(ObservableList, RefusesBadIndexesBeforeChangingAnything) {
    // The list holds two items, so index 2 is already out of range for removing, setting, moving
    // and reading. Inserting accepts the count itself as the end position, which is why Insert
    // needs 3 to be refused. Move is tried with a bad target and with a bad source.
    const std::function<void(ObservableList<int>&)> changes[] = {
        [](auto& list) { list.Insert(3, 9); }, [](auto& list) { list.InsertRange(4, {9}); },
        [](auto& list) { list.RemoveAt(2); },  [](auto& list) { list.Set(2, 9); },
        [](auto& list) { list.Move(0, 2); },   [](auto& list) { list.Move(2, 0); },
        [](auto& list) { (void)list[2]; },
    };
    for (const auto& change : changes) {
        // Each change gets its own list and recorder, so a change that slipped through can't
        // affect the next one.
        ObservableList<int> list({1, 2});
        StreamRecorder<CollectionChangedEvent<int>> recorder;
        auto subscription = recorder.SubscribeTo(list.ObserveChanged());
        EXPECT_THROW(change(list), ArgumentOutOfRangeException);
        // The index has to be checked before items are touched or an event is sent; a throw
        // halfway through would leave traces in one of these two checks.
        EXPECT_THAT(std::vector<int>(list.begin(), list.end()), ElementsAre(1, 2));
        EXPECT_THAT(recorder.Values, IsEmpty());
    }
}

TEST(ObservableList, QuietWhereNothingChanges) {
    ObservableList<int> list({1});
    StreamRecorder<CollectionChangedEvent<int>> recorder;
    auto subscription = recorder.SubscribeTo(list.ObserveChanged());
    list.AddRange({});
    // Index 0 is valid here, so it is the empty range alone that keeps the list quiet.
    list.InsertRange(0, {});
    // Removing an absent value reports false instead of throwing, and observers hear nothing.
    EXPECT_FALSE(list.Remove(5));
    EXPECT_THAT(recorder.Values, IsEmpty());
    EXPECT_EQ(list.Count(), 1u);
}

// A view element, as a card of a list would be.
struct Card {
    std::string Text;
};

TEST(SynchronizedView, KeepsOneElementPerItemInListOrder) {
    ObservableList<std::string> list({"a", "b"});
    // Logs each factory call in order. The last check of the test uses it to prove that elements
    // are made once per item and not rebuilt when items move.
    std::vector<std::string> made;
    auto view = list.CreateView([&](const std::string& item) {
        made.push_back(item);
        // Elements are shared pointers, so the test can compare identity and not just equal text.
        return std::make_shared<Card>(Card{"card " + item});
    });
    std::vector<SynchronizedViewChangedEvent<std::string, std::shared_ptr<Card>>> events;
    auto subscription = view->ObserveChanged().Subscribe([&](const auto& event) { events.push_back(event); });
    // Walks the view in order and checks on the way that every entry still pairs an item with the
    // element made from it.
    const auto texts = [&view] {
        std::vector<std::string> result;
        for (const auto& entry : *view) {
            EXPECT_EQ(entry.View->Text, "card " + entry.Item);
            result.push_back(entry.View->Text);
        }
        return result;
    };
    // Creating the view runs the factory for the items already in the list, and this happens
    // without an event.
    EXPECT_THAT(made, ElementsAre("a", "b"));
    EXPECT_THAT(events, IsEmpty());

    list.InsertRange(1, {"x", "y"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Action, Action::Add);
    EXPECT_EQ(events[0].NewStartingIndex, 1u);
    ASSERT_EQ(events[0].NewEntries.size(), 2u);
    // The list is now a, x, y, b. Entry 1 of the event is y, which sits at index 1 + 1 = 2 in the
    // view, and both must hold the same element.
    EXPECT_EQ(events[0].NewEntries[1].View, (*view)[2].View);
    EXPECT_THAT(texts(), ElementsAre("card a", "card x", "card y", "card b"));

    // Held before the removal, since the entry is gone from the view afterwards. The event must
    // hand out this very element, so that an observer can take down what it put up.
    const auto removedCard = (*view)[1].View;
    list.RemoveAt(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Action, Action::Remove);
    EXPECT_EQ(events[1].OldStartingIndex, 1u);
    ASSERT_EQ(events[1].OldEntries.size(), 1u);
    EXPECT_EQ(events[1].OldEntries[0].View, removedCard);
    EXPECT_THAT(texts(), ElementsAre("card a", "card y", "card b"));

    // Set turns a, y, b into z, y, b, and Move(2, 0) then brings b to the front: b, z, y.
    list.Set(0, "z");
    list.Move(2, 0);
    EXPECT_EQ(events[2].Action, Action::Replace);
    EXPECT_EQ(events[2].OldEntries[0].View->Text, "card a");
    EXPECT_EQ(events[3].Action, Action::Move);
    EXPECT_THAT(texts(), ElementsAre("card b", "card z", "card y"));

    // Keeps the elements themselves, because the reset replaces them all. The event's old entries
    // must be these same objects in the same order.
    std::vector<std::shared_ptr<Card>> before;
    for (const auto& entry : *view) {
        before.push_back(entry.View);
    }
    list.Reset({"r"});
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[4].Action, Action::Reset);
    std::vector<std::shared_ptr<Card>> resetAway;
    for (const auto& entry : events[4].OldEntries) {
        resetAway.push_back(entry.View);
    }
    EXPECT_THAT(resetAway, ElementsAreArray(before));
    EXPECT_THAT(texts(), ElementsAre("card r"));

    list.Clear();
    EXPECT_EQ(view->Count(), 0u);
    // a and b come from creating the view, x and y from the insert, z from the set and r from the
    // reset. Removing, moving and clearing call no factory.
    EXPECT_THAT(made, ElementsAre("a", "b", "x", "y", "z", "r"));
}

TEST(SynchronizedView, DisposedViewStopsFollowingAndEndsItsStream) {
    ObservableList<int> list({1});
    auto view = list.CreateView([](int item) { return item * 100; });
    StreamRecorder<SynchronizedViewChangedEvent<int, int>> recorder;
    auto subscription = recorder.SubscribeTo(view->ObserveChanged());
    // Disposing cuts the view off from the list and completes its stream, but keeps the entries it
    // has: the later Add(2) leaves the count at 1 and the element at 1 * 100.
    view->Dispose();
    list.Add(2);
    EXPECT_EQ(view->Count(), 1u);
    EXPECT_EQ((*view)[0].View, 100);
    EXPECT_EQ(recorder.Completions, 1);
    EXPECT_THAT(recorder.Values, IsEmpty());
}

TEST(SynchronizedView, OutlivingItsListIsSafe) {
    auto list = std::make_unique<ObservableList<int>>(std::vector<int>{1, 2});
    auto view = list->CreateView([](int item) { return item; });
    // Destroys the list while the view still follows it. The view keeps both entries, and its
    // later Dispose has to work without a list to detach from.
    list.reset();
    EXPECT_EQ(view->Count(), 2u);
    view->Dispose();
}

} // namespace
} // namespace Platform

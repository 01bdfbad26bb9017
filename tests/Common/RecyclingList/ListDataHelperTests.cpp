/*
 * Checks a list helper that owns the items and reports each change to an adapter. A recording
 * adapter turns every notification into a short string, so a test can compare the items and the
 * notification after one operation. Two flags travel with each notification: whether the end edge
 * is frozen and whether velocity is kept. They come from the constructor, from the call's
 * arguments or from a fixed choice of the operation, and the table pins which applies where.
 */
#include "Common/RecyclingList/ListDataHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Companion::ListDataHelper;
using ::testing::ElementsAreArray;

// Records what the helper tells it, as "kind index count endEdge keepVelocity".
class RecordingAdapter : public Platform::IRecyclingListAdapter {
public:
    // One switch answers both support questions, so a case turns indexed changes on or off as a
    // whole.
    bool InsertAtIndexSupported() const override { return Indexed; }
    bool RemoveFromIndexSupported() const override { return Indexed; }
    void ResetItems(int itemsCount, bool endEdge, bool keepVelocity) override {
        // A reset has no position, so -1 fills the index place and the strings keep one shape.
        Calls.push_back(Text("reset", -1, itemsCount, endEdge, keepVelocity));
    }
    void InsertItems(int index, int itemsCount, bool endEdge, bool keepVelocity) override {
        Calls.push_back(Text("insert", index, itemsCount, endEdge, keepVelocity));
    }
    void RemoveItems(int index, int itemsCount, bool endEdge, bool keepVelocity) override {
        Calls.push_back(Text("remove", index, itemsCount, endEdge, keepVelocity));
    }

    bool Indexed = true;
    std::vector<std::string> Calls;

private:
    // A set flag prints its letter and a clear one a dash: insert at 1 of two items with neither
    // flag gives "insert 1 2 --".
    static std::string Text(const char* kind, int index, int count, bool endEdge, bool keepVelocity) {
        return std::string(kind) + " " + std::to_string(index) + " " + std::to_string(count) + " " +
               (endEdge ? "E" : "-") + (keepVelocity ? "K" : "-");
    }
};

std::vector<int> Items(const ListDataHelper<int>& helper) {
    return {helper.begin(), helper.end()};
}

// Each row builds a helper with its own constructor flags, runs one operation and states the
// resulting items and the last notification. Flags are often chosen to differ from the expected
// ones, which shows that the operation overrides the constructor.
TEST(ListDataHelperTests, TellsTheAdapterEachChangeWithTheFlagsEachOperationUses) {
    struct Case {
        const char* Name;
        bool FreezeEndEdge;
        bool KeepVelocity;
        bool Indexed;
        std::function<void(ListDataHelper<int>&)> Act;
        std::vector<int> Items;
        std::string Call;
    };
    // This setup step sends a notification of its own, so rows that use it have several recorded
    // calls and just the last one is compared.
    auto withThree = [](ListDataHelper<int>& helper) { helper.AddRange({1, 2, 3}); };
    const std::vector<Case> cases{
        {"Add keeps velocity", true, false, true, [](auto& h) { h.Add(7); }, {7}, "insert 0 1 EK"},
        {"AddStart keeps velocity",
         false,
         false,
         true,
         [&](auto& h) {
             withThree(h);
             // Both constructor flags are off, yet the expected text ends in K: adding one item at
             // either end keeps velocity regardless.
             h.AddStart(0);
         },
         {0, 1, 2, 3},
         "insert 0 1 -K"},
        {"AddRange drops velocity", true, true, true, withThree, {1, 2, 3}, "insert 0 3 E-"},
        {"AddRange with flags",
         false,
         false,
         true,
         [](auto& h) {
             // Flags passed in the call replace the usual ones, so velocity is kept here although
             // a plain AddRange drops it.
             h.AddRange({4, 5}, true, true);
         },
         {4, 5},
         "insert 0 2 EK"},
        {"empty AddRange", true, true, true, [](auto& h) { h.AddRange({}); }, {}, "insert 0 0 E-"},
        {"Insert with own flags",
         true,
         false,
         true,
         [&](auto& h) {
             withThree(h);
             // Without explicit flags Insert takes the constructor's pair, here freeze on and
             // velocity off, giving "E-".
             h.Insert(1, 9);
         },
         {1, 9, 2, 3},
         "insert 1 1 E-"},
        {"Insert with given flags",
         false,
         false,
         true,
         [&](auto& h) {
             withThree(h);
             // Index 3 equals the item count, which is allowed and appends.
             h.Insert(3, 9, true, true);
         },
         {1, 2, 3, 9},
         "insert 3 1 EK"},
        {"InsertRange drops velocity",
         false,
         true,
         true,
         [&](auto& h) {
             withThree(h);
             // Velocity is dropped even though the constructor asked to keep it, as with AddRange.
             h.InsertRange(1, {8, 8});
         },
         {1, 8, 8, 2, 3},
         "insert 1 2 --"},
        {"RemoveAt",
         true,
         true,
         true,
         [&](auto& h) {
             withThree(h);
             h.RemoveAt(1);
         },
         {1, 3},
         "remove 1 1 EK"},
        {"Remove rebuilds",
         true,
         false,
         true,
         [&](auto& h) {
             withThree(h);
             // Removing by value reports a full reset with the new count, although this adapter
             // supports indexed removal; RemoveAt reports just the one position.
             EXPECT_TRUE(h.Remove(2));
         },
         {1, 3},
         "reset -1 2 E-"},
        {"indexer write rebuilds",
         true,
         true,
         true,
         [&](auto& h) {
             withThree(h);
             // Overwriting an item is reported as a reset with the count unchanged at 3. The end
             // edge is not frozen although the constructor asked for it, and Clear behaves the
             // same way.
             h.Set(0, 6);
         },
         {6, 2, 3},
         "reset -1 3 -K"},
        {"Clear of an empty list", true, true, true, [](auto& h) { h.Clear(); }, {}, "reset -1 0 -K"},
        {"no index support: insert resets",
         true,
         false,
         false,
         [](auto& h) { h.Insert(0, 5, true, true); },
         {5},
         "reset -1 1 EK"},
        {"no index support: remove resets",
         false,
         true,
         false,
         [&](auto& h) {
             withThree(h);
             // With no index support the removal becomes a reset, and its number is the 2 items
             // left and not the 1 removed.
             h.RemoveAt(2);
         },
         {1, 2},
         "reset -1 2 -K"},
    };
    for (const Case& testCase : cases) {
        RecordingAdapter adapter;
        // Set before the helper is built, so the setting holds from its first use of the adapter.
        adapter.Indexed = testCase.Indexed;
        ListDataHelper<int> helper(&adapter, testCase.FreezeEndEdge, testCase.KeepVelocity);
        testCase.Act(helper);
        EXPECT_THAT(Items(helper), ElementsAreArray(testCase.Items)) << testCase.Name;
        // Calling back() on an empty vector is undefined, so this has to stop the test and not
        // merely record a failure.
        ASSERT_FALSE(adapter.Calls.empty()) << testCase.Name;
        EXPECT_EQ(adapter.Calls.back(), testCase.Call) << testCase.Name;
    }
}

TEST(ListDataHelperTests, DefaultsFreezeNothingAndKeepVelocity) {
    RecordingAdapter adapter;
    ListDataHelper<int> helper(&adapter);
    helper.Insert(0, 1);
    helper.RemoveAt(0);
    // The whole record is compared, so building the helper must not send a notification either.
    EXPECT_THAT(adapter.Calls, ElementsAreArray({"insert 0 1 -K", "remove 0 1 -K"}));
}

// With two items, Insert accepts 0 to 2 while RemoveAt, Set and reading accept 0 to 1. Each bad
// index must throw before the items change or the adapter hears of it.
TEST(ListDataHelperTests, RefusesBadIndexesAndAMissingAdapterBeforeAnythingChanges) {
    RecordingAdapter adapter;
    ListDataHelper<int> helper(&adapter);
    helper.AddRange({1, 2});
    // Drops the notification from the setup, so the later emptiness check covers the refused calls
    // alone.
    adapter.Calls.clear();
    EXPECT_THROW(helper.Insert(3, 9), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(helper.RemoveAt(2), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(helper.Set(-1, 9), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(static_cast<void>(helper[2]), Platform::ArgumentOutOfRangeException);
    // A value that is not in the list is no error: the result is false and no reset is sent.
    EXPECT_FALSE(helper.Remove(5));
    EXPECT_THAT(Items(helper), ElementsAreArray({1, 2}));
    EXPECT_TRUE(adapter.Calls.empty());
    EXPECT_EQ(helper.IndexOf(2), 1);
    EXPECT_TRUE(helper.Contains(1));
    try {
        // The adapter is checked at construction, so a helper without one never exists.
        ListDataHelper<int> orphan(nullptr);
        ADD_FAILURE();
    } catch (const Platform::ArgumentNullException& exception) {
        EXPECT_EQ(exception.ParamName(), "adapter");
    }
}

} // namespace

/*
 * Checks helpers that split, search, visit, copy and pool ranges, mostly through tables of small
 * inputs with their expected results. Two behaviours are pinned besides the results: chunking is
 * lazy, reading and validating when enumeration begins, and pooled copies return to their pools
 * when their handles go out of scope. Errors are matched by parameter name or message, so renaming
 * a parameter in the helpers can break these tests.
 */
#include "Common/Collections/EnumerableExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Companion {
namespace {

using namespace EnumerableExtensions;
using Chunks = std::vector<std::vector<int>>;

// Gives the numbers from 1 to items, so Count(3) is 1, 2, 3 and Count(0) is empty.
std::vector<int> Count(int items) {
    std::vector<int> result;
    for (int item = 1; item <= items; ++item) {
        result.push_back(item);
    }
    return result;
}

TEST(EnumerableExtensionsTest, ChunkSplitsIntoFullVectorsAndOneRemainder) {
    struct Case {
        int Items;
        int Size;
        Chunks Expected;
    };
    // Seven items in threes leave a last chunk of one, while six in threes must not be followed by
    // an empty chunk. No items give no chunks at all, and a size above the item count gives one
    // short chunk.
    const std::vector<Case> cases = {
        {7, 3, {{1, 2, 3}, {4, 5, 6}, {7}}},
        {6, 3, {{1, 2, 3}, {4, 5, 6}}},
        {2, 5, {{1, 2}}},
        {0, 3, {}},
        {3, 1, {{1}, {2}, {3}}},
    };
    for (const auto& [items, size, expected] : cases) {
        std::vector<int> source = Count(items);
        Chunks chunks;
        for (const auto& chunk : Chunk(source, size)) {
            chunks.push_back(chunk);
        }
        EXPECT_EQ(chunks, expected) << items << " items, size " << size;
    }
}

TEST(EnumerableExtensionsTest, ChunkReadsItsSourceOnlyAsItIsEnumerated) {
    int reads = 0;
    // The range runs from 1 to 99, as iota excludes its upper bound, and each element read bumps
    // the counter.
    auto source = std::views::iota(1, 100) | std::views::transform([&reads](int item) {
                      ++reads;
                      return item;
                  });

    auto chunks = Chunk(source, 4);
    EXPECT_EQ(reads, 0);
    auto first = chunks.begin();
    EXPECT_EQ(*first, (std::vector<int>{1, 2, 3, 4}));
    // Getting the first chunk costs exactly its four elements. A fifth read would mean the helper
    // looks ahead.
    EXPECT_EQ(reads, 4);
}

TEST(EnumerableExtensionsTest, ChunkSizeBelowOneFailsWhenEnumerationBegins) {
    std::vector<int> source = Count(3);
    for (int size : {0, -1}) {
        // Stands outside the try block on purpose: a bad size must not throw here, but when
        // begin() is called.
        auto chunks = Chunk(source, size);
        try {
            (void)chunks.begin();
            ADD_FAILURE() << size;
        } catch (const Platform::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "size");
        }
    }
}

TEST(EnumerableExtensionsTest, IndexOfFindsFirstMatchOrMinusOne) {
    struct Case {
        std::vector<int> Items;
        int Item;
        int Expected;
    };
    // In 5, 7, 7 the value 7 is found at index 1, not 2, because the first match wins. Empty input
    // and an absent value both give -1.
    const std::vector<Case> cases = {{{}, 1, -1}, {{5, 7, 7}, 7, 1}, {{5, 7}, 5, 0}, {{5, 7}, 9, -1}};
    for (const auto& [items, item, expected] : cases) {
        EXPECT_EQ(IndexOf(items, item), expected) << item;
        // The predicate form must agree with the value form on the same cases.
        EXPECT_EQ(IndexOf(items, [item](int element) { return element == item; }), expected) << item;
    }
}

TEST(EnumerableExtensionsTest, EmptyCallablesAreReportedByName) {
    std::vector<int> items = {1, 2};
    struct Case {
        std::function<void()> Call;
        std::string ParamName;
    };
    // An empty std::function and a null function pointer are both callables with nothing to call.
    // The casts are needed because a bare nullptr carries no signature. Each call is wrapped in a
    // lambda so that one loop can run them all.
    const std::vector<Case> cases = {
        {[&] { IndexOf(items, std::function<bool(int)>()); }, "predicate"},
        {[&] { IndexOf(items, static_cast<bool (*)(int)>(nullptr)); }, "predicate"},
        {[&] { ForEach(items, std::function<void(int)>()); }, "action"},
        {[&] { ForEach(items, 0, std::function<void(int, int)>()); }, "action"},
    };
    for (const auto& [call, paramName] : cases) {
        try {
            call();
            ADD_FAILURE() << paramName;
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), paramName);
        }
    }
}

TEST(EnumerableExtensionsTest, ForEachVisitsInOrderWithState) {
    std::list<std::string> items = {"a", "b", "c"};
    std::string visited;
    ForEach(items, [&](const std::string& item) { visited += item; });
    std::string withState;
    // The state goes in before the action and reaches it as the second argument, here a separator
    // added after each item, the last one included.
    ForEach(items, std::string("-"),
            [&](const std::string& item, const std::string& separator) { withState += item + separator; });

    EXPECT_EQ(visited, "abc");
    EXPECT_EQ(withState, "a-b-c-");
}

TEST(EnumerableExtensionsTest, SetQueriesAndAddRange) {
    struct Case {
        std::vector<int> Items;
        bool Any;
        bool All;
    };
    const std::set<int> set = {1, 2, 3};
    // With no items, "any" is false and "all" is true, since nothing is missing. For 3 and 4 the
    // set holds just the 3, so "any" is true and "all" is false.
    const std::vector<Case> cases = {
        {{}, false, true}, {{1, 3}, true, true}, {{3, 4}, true, false}, {{4, 5}, false, false}};
    for (const auto& [items, any, all] : cases) {
        EXPECT_EQ(ContainsAny(set, items), any) << items.size();
        EXPECT_EQ(ContainsAll(set, items), all) << items.size();
    }

    std::unordered_set<int> target = {1};
    // The 1 already present and the repeated 2 are absorbed by the set without an error.
    AddRange(target, std::vector<int>{1, 2, 2, 3});
    EXPECT_EQ(target, (std::unordered_set<int>{1, 2, 3}));

    std::queue<int> queue;
    queue.push(0);
    AddRange(queue, std::vector<int>{1, 2});
    std::vector<int> dequeued;
    // std::queue has no iterators, so it is drained to see its order. The 0 pushed earlier must
    // come out first, which shows that the range is appended at the back.
    for (; !queue.empty(); queue.pop()) {
        dequeued.push_back(queue.front());
    }
    EXPECT_EQ(dequeued, (std::vector<int>{0, 1, 2}));
}

TEST(EnumerableExtensionsTest, SafeToListReturnsTheListItselfAndCopiesOtherRanges) {
    std::vector<int> list = {1, 2};
    // Bound as a reference, so the push below must show up in the original vector; a copy would
    // leave it at two items.
    std::vector<int>& same = SafeToList(list);
    same.push_back(3);
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    std::list<int> other = {4, 5};
    EXPECT_EQ(SafeToList(other), (std::vector<int>{4, 5}));
}

TEST(EnumerableExtensionsTest, ToDictionaryTakesPairsAndTuplesAndRefusesRepeatedKeys) {
    std::vector<std::pair<std::string, int>> pairs = {{"a", 1}, {"b", 2}};
    std::vector<std::tuple<std::string, int>> tuples = {{"a", 1}, {"b", 2}};
    const std::unordered_map<std::string, int> expected = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(ToDictionary(pairs), expected);
    EXPECT_EQ(ToDictionary(tuples), expected);

    // A map's elements are pairs with a const key, a different type from the pairs above, and they
    // must be accepted too.
    std::map<std::string, int> ordered = {{"a", 1}};
    EXPECT_EQ(ToDictionary(ordered), (std::unordered_map<std::string, int>{{"a", 1}}));

    // A third pair repeats the key "a" with another value. It must raise an error rather than
    // overwrite the first.
    pairs.emplace_back("a", 3);
    try {
        ToDictionary(pairs);
        FAIL();
    } catch (const Platform::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "An item with the same key has already been added. Key: a");
    }
}

TEST(EnumerableExtensionsTest, PooledCollectionsHoldTheItemsAndGoBackToTheirPools) {
    std::vector<int> items = {3, 1, 3};
    {
        auto list = ToPooledList(items);
        EXPECT_EQ(*list, items);
        auto set = ToPooledHashSet(items);
        EXPECT_EQ(*set, (std::unordered_set<int>{1, 3}));
        // Here a repeated key is allowed and the later pair wins, so 1 ends up as "z".
        // ToDictionary, by contrast, throws on the same kind of input.
        auto dictionary =
            ToPooledDictionary(std::vector<std::pair<int, std::string>>{{1, "x"}, {2, "y"}, {1, "z"}});
        EXPECT_EQ(*dictionary, (std::unordered_map<int, std::string>{{1, "z"}, {2, "y"}}));
    }
    // The handles were destroyed with the block above, giving each pool one collection back. These
    // pools are keyed by common types, so the exact counts also rely on nothing else in the
    // process having left collections in them.
    EXPECT_EQ(Platform::ListPool<int>::CountInactive(), 1u);
    EXPECT_EQ(Platform::HashSetPool<int>::CountInactive(), 1u);
    EXPECT_EQ((Platform::DictionaryPool<int, std::string>::CountInactive()), 1u);
    EXPECT_TRUE(ToPooledList(std::vector<int>{})->empty()) << "a list given back is emptied";
}

TEST(EnumerableExtensionsTest, AsEnumerableYieldsTheValueOncePerEnumeration) {
    // The temporary string is gone before the loop starts, so the range has to hold the value
    // itself.
    auto single = AsEnumerable(std::string("only"));
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> seen(single.begin(), single.end());
        EXPECT_EQ(seen, std::vector<std::string>{"only"});
    }
}

} // namespace
} // namespace Companion

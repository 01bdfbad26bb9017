/*
 * Runs one set of checks on both the queue pool and the stack pool by way of typed tests. The
 * pools are reached through static calls, so their contents outlive a single test, and the exact
 * counts hold because each test brings its own element type. Collections are borrowed and released
 * by hand or through a handle, and pointer identity shows whether one was reused.
 */
#include "Common/Collections/QueuePool.h"
#include "Common/Collections/StackPool.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

// Each element type has a pool of its own, so each test uses its own type
// and starts from an empty pool.
template <class Tag> struct Element { int Value = 0; };

// A typed test receives a type, not a template, so this wraps the matching pool and collection
// templates in one type from which each test picks its own element.
template <template <class> class Pool, template <class> class Collection> struct PoolKind {
    template <class T> using PoolOf = Pool<T>;
    template <class T> using CollectionOf = Collection<T>;
};

template <class T> void Push(std::queue<T>& queue, T item) {
    queue.push(item);
}
template <class T> void Push(std::stack<T>& stack, T item) {
    stack.push(item);
}

template <class Kind> class CollectionPoolTest : public testing::Test {};

using Kinds = testing::Types<PoolKind<QueuePool, std::queue>, PoolKind<StackPool, std::stack>>;
TYPED_TEST_SUITE(CollectionPoolTest, Kinds);

TYPED_TEST(CollectionPoolTest, ReleasedCollectionIsHandedOutAgainEmpty) {
    struct Tag;
    using Item = Element<Tag>;
    using Pool = typename TypeParam::template PoolOf<Item>;

    auto* first = Pool::Get();
    Push(*first, Item{1});
    Push(*first, Item{2});
    Pool::Release(first);
    EXPECT_EQ(Pool::CountInactive(), 1u);

    auto* second = Pool::Get();
    // The pool held one collection, so this borrow must return it, cleared of its two items. The
    // next borrow finds the pool empty and has to get a different one.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->empty());
    auto* third = Pool::Get();
    EXPECT_NE(third, second) << "a borrowed collection was handed out twice";
    Pool::Release(second);
    Pool::Release(third);
}

TYPED_TEST(CollectionPoolTest, ReleasingTwiceOrNothingIsRefused) {
    struct Tag;
    using Item = Element<Tag>;
    using Pool = typename TypeParam::template PoolOf<Item>;

    auto* collection = Pool::Get();
    Pool::Release(collection);
    EXPECT_THROW(Pool::Release(collection), Platform::InvalidOperationException);
    EXPECT_THROW(Pool::Release(nullptr), Platform::ArgumentNullException);
    // Neither refused call may alter the pool: a count of 2 would mean the same collection could
    // be lent to two borrowers.
    EXPECT_EQ(Pool::CountInactive(), 1u);
}

TYPED_TEST(CollectionPoolTest, HandleGivesCollectionBackWhenDestroyed) {
    struct Tag;
    using Item = Element<Tag>;
    using Pool = typename TypeParam::template PoolOf<Item>;

    // Kept outside the block so that the address can still be compared once the handle is gone.
    typename TypeParam::template CollectionOf<Item>* borrowed = nullptr;
    {
        auto handle = Pool::GetPooled();
        borrowed = handle.Get();
        Push(*handle, Item{3});
        EXPECT_EQ(Pool::CountInactive(), 0u);
    }
    EXPECT_EQ(Pool::CountInactive(), 1u);
    auto* again = Pool::Get();
    EXPECT_EQ(again, borrowed);
    EXPECT_TRUE(again->empty());
    Pool::Release(again);
}

} // namespace
} // namespace Companion

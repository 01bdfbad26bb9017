/*
 * Drives object pools through borrowing and returning, and checks the order of their actions,
 * their counts and their refusals. JournalPool supplies callbacks that append to one journal, so a
 * test can compare the exact sequence of events. A raw Get is paired with one Release, while a
 * PooledObject handle releases by itself when it ends. The string and collection pools are also
 * checked for handing objects back empty.
 */
#include "Platform/Core/CollectionPool.h"
#include "Platform/Core/ObjectPool.h"
#include "Platform/Core/StringBuilderPool.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

struct Item {
    int Id = 0;
};

// A pool whose every action writes to a shared journal.
struct JournalPool {
    // The actions capture this, so a JournalPool must stay where it was built; in a copied or
    // moved one they would still write to the old object's journal.
    explicit JournalPool(std::size_t maxSize = 10000, bool collectionCheck = true)
        : Pool(ObjectPoolOptions<Item>{
              .CreateFunc =
                  [this] {
                      // The counter is raised before use, so ids start at 1 and the Item built
                      // next carries the same number as its journal entry.
                      Journal.push_back("create " + std::to_string(++_created));
                      return std::make_unique<Item>(Item{_created});
                  },
              .ActionOnGet = [this](Item& item) { Journal.push_back("get " + std::to_string(item.Id)); },
              .ActionOnRelease =
                  [this](Item& item) { Journal.push_back("release " + std::to_string(item.Id)); },
              .ActionOnDestroy =
                  [this](Item& item) { Journal.push_back("destroy " + std::to_string(item.Id)); },
              .CollectionCheck = collectionCheck,
              .DefaultCapacity = 10,
              .MaxSize = maxSize,
          }) {}

    // Declared before Pool so that it is destroyed after it; an action run while the pool is being
    // destroyed still finds a live journal.
    std::vector<std::string> Journal;
    ObjectPool<Item> Pool;

private:
    int _created = 0;
};

TEST(ObjectPool, RunsCreateGetReleaseAndDestroyActionsInOrder) {
    JournalPool fixture(1);
    Item* first = fixture.Pool.Get();
    Item* second = fixture.Pool.Get();
    fixture.Pool.Release(first);
    fixture.Pool.Release(second); // over the maximum of one idle object
    Item* reused = fixture.Pool.Get();
    EXPECT_EQ(reused, first);
    fixture.Pool.Release(reused);
    fixture.Pool.Clear();

    // The second release still runs its release action before the object is destroyed for lack of
    // room. The next Get reuses item 1 without a create, and Clear then destroys it.
    const std::vector<std::string> expected = {"create 1",  "get 1",     "create 2",  "get 2",
                                               "release 1", "release 2", "destroy 2", "get 1",
                                               "release 1", "destroy 1"};
    EXPECT_EQ(fixture.Journal, expected);
    EXPECT_EQ(fixture.Pool.CountAll(), 0u);
}

TEST(ObjectPool, RefusesDoubleReleaseAndKeepsTheObjectOnce) {
    JournalPool fixture;
    Item* item = fixture.Pool.Get();
    fixture.Pool.Release(item);

    try {
        fixture.Pool.Release(item);
        FAIL() << "a second release must be refused";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Trying to release an object that has already been released to the pool.");
    }
    EXPECT_EQ(fixture.Pool.CountInactive(), 1u);
    // Both handles are held at once: if the item is stored only once, the second borrow finds the
    // pool empty and has to create item 2.
    const PooledObject<Item> reused = fixture.Pool.GetPooled();
    const PooledObject<Item> next = fixture.Pool.GetPooled();
    EXPECT_EQ(reused.Get(), item);
    EXPECT_EQ(next->Id, 2); // the refused object was not kept twice
    EXPECT_THROW(fixture.Pool.Release(nullptr), ArgumentNullException);
}

TEST(ObjectPool, KeepsAtMostMaxSizeIdleAndCountsActiveAndInactive) {
    struct Case {
        std::size_t MaxSize;
        std::size_t Borrowed;
        std::size_t ExpectedIdle;
    };
    // The limit applies to idle objects, not to borrowed ones. With a maximum of 10, all 25
    // borrows succeed; on return 10 objects stay and 15 are dropped, so CountAll ends at 10.
    for (const Case& test : {Case{10000, 25, 25}, Case{10, 25, 10}, Case{1, 3, 1}}) {
        JournalPool fixture(test.MaxSize);
        std::vector<Item*> items;
        for (std::size_t index = 0; index < test.Borrowed; ++index) {
            items.push_back(fixture.Pool.Get());
        }
        EXPECT_EQ(fixture.Pool.CountActive(), test.Borrowed);
        EXPECT_EQ(fixture.Pool.CountInactive(), 0u);
        for (Item* item : items) {
            fixture.Pool.Release(item);
        }
        EXPECT_EQ(fixture.Pool.CountInactive(), test.ExpectedIdle) << "max " << test.MaxSize;
        EXPECT_EQ(fixture.Pool.CountAll(), test.ExpectedIdle);
        EXPECT_EQ(fixture.Pool.CountActive(), 0u);
    }
}

TEST(ObjectPool, PooledHandleReleasesOnceWhenDestroyedOrDisposed) {
    JournalPool fixture;
    {
        PooledObject<Item> handle = fixture.Pool.GetPooled();
        EXPECT_EQ(handle->Id, 1);
        PooledObject<Item> moved = std::move(handle);
        // The move empties the source, so only moved gives the item back at the end of the scope,
        // although both handles are destroyed there.
        EXPECT_FALSE(handle);
        EXPECT_EQ(fixture.Pool.CountActive(), 1u);
    }
    EXPECT_EQ(fixture.Pool.CountInactive(), 1u);

    PooledObject<Item> handle = fixture.Pool.GetPooled();
    handle.Dispose();
    handle.Dispose();
    EXPECT_EQ(fixture.Pool.CountInactive(), 1u);
    // Both borrows got item 1, so its two releases are one from the moved handle and one from the
    // first Dispose; the second Dispose adds none.
    EXPECT_EQ(std::count(fixture.Journal.begin(), fixture.Journal.end(), "release 1"), 2);
}

TEST(ObjectPool, RejectsMissingCreateFunctionAndZeroMaximum) {
    EXPECT_THROW(ObjectPool<Item>(ObjectPoolOptions<Item>{}), ArgumentNullException);
    // The create function is present here, so the refusal comes from the last argument, a maximum
    // size of 0.
    EXPECT_THROW(ObjectPool<Item>([] { return std::make_unique<Item>(); }, {}, {}, {}, true, 10, 0),
                 ArgumentException);
}

TEST(StringBuilderPool, HandsBackClearedBuildersAndRefusesDoubleRelease) {
    StringBuilderPool pool;
    std::string* builder = pool.Get();
    // The text has to be too long for the string's internal buffer; with a short one, the capacity
    // check below would hold even for a fresh string.
    builder->append("[Client]: a long enough line to leave the small-string buffer");
    const std::size_t capacity = builder->capacity();
    pool.Release(builder);

    std::string* reused = pool.Get();
    EXPECT_EQ(reused, builder);
    EXPECT_TRUE(reused->empty());
    EXPECT_GE(reused->capacity(), capacity);
    pool.Release(reused);
    EXPECT_THROW(pool.Release(reused), InvalidOperationException);
}

TEST(CollectionPool, ListsComeBackEmptyAndAreShared) {
    std::vector<int>* list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    EXPECT_THROW(ListPool<int>::Release(list), InvalidOperationException);
    {
        auto handle = ListPool<int>::GetPooled();
        EXPECT_EQ(handle.Get(), list);
        EXPECT_TRUE(handle->empty());
        handle->push_back(4);
    }
    auto set = HashSetPool<int>::GetPooled();
    auto dictionary = DictionaryPool<int, std::string>::GetPooled();
    EXPECT_TRUE(set->empty());
    EXPECT_TRUE(dictionary->empty());
    // The list that received 4 went back when its handle left the scope above, so an empty list
    // here shows that old contents are cleared.
    EXPECT_TRUE(ListPool<int>::GetPooled()->empty());
}

// A handle held in a coroutine can end on another thread than the one that
// borrowed, even after that thread (and its pool) has gone.
TEST(CollectionPool, HandlesGiveBackToThePoolOfTheThreadThatEndsThem) {
    // A type local to this test gives ListPool an instantiation of its own, so lists from other
    // tests cannot disturb the counts.
    struct Tag {};
    using Pool = ListPool<Tag>;
    std::optional<PooledObject<std::vector<Tag>>> fromWorker;
    std::thread([&] {
        fromWorker.emplace(Pool::GetPooled());
        fromWorker->Get()->emplace_back();
    }).join();
    // Counted after the join, when the worker's pool is gone, so the reset below must add exactly
    // one list to this thread's pool.
    const std::size_t idleHere = Pool::CountInactive();
    fromWorker.reset();
    EXPECT_EQ(Pool::CountInactive(), idleHere + 1) << "the ended thread's pool was used";
    // The worker put an element in this list, so finding it empty shows that a list is also
    // cleared when it returns to a pool that did not lend it.
    std::vector<Tag>* adopted = Pool::Get();
    EXPECT_TRUE(adopted->empty());
    Pool::Release(adopted);

    std::optional<PooledObject<std::vector<Tag>>> fromHere(Pool::GetPooled());
    const std::size_t idleBefore = Pool::CountInactive();
    std::size_t idleOnWorker = 0;
    std::thread([&] {
        fromHere.reset();
        idleOnWorker = Pool::CountInactive();
    }).join();
    // The worker had no idle lists of its own, so the single one counted is the list it has just
    // taken over.
    EXPECT_EQ(idleOnWorker, 1U);
    EXPECT_EQ(Pool::CountInactive(), idleBefore) << "another thread's release reached this thread's pool";
}

} // namespace
} // namespace Platform

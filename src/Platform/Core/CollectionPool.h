#pragma once

// Shared pools of standard collections, one per collection type and thread,
// so temporary lists (gathered tasks, component queries) are reused instead
// of allocated. A collection is cleared when it is given back; giving one
// back twice throws InvalidOperationException.

#include "Platform/Core/ObjectPool.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Platform {

template <class TCollection> class CollectionPool {
public:
    CollectionPool() = delete;

    // An empty collection; the caller gives it back with Release.
    static TCollection* Get() { return Pool().Get(); }
    // An empty collection with a handle that gives it back when destroyed.
    [[nodiscard]] static PooledObject<TCollection> GetPooled() { return Pool().GetPooled(); }
    // Clears `collection` and keeps it for reuse.
    static void Release(TCollection* collection) { Pool().Release(collection); }
    static std::size_t CountInactive() { return Pool().CountInactive(); }

private:
    // Per thread, so a pool never needs a lock; a collection may still be
    // given back on another thread, whose pool then keeps it.
    static ObjectPool<TCollection>& Pool() {
        thread_local ObjectPool<TCollection> pool(ObjectPoolOptions<TCollection>{
            .CreateFunc = [] { return std::make_unique<TCollection>(); },
            .ActionOnGet = {},
            .ActionOnRelease =
                [](TCollection& collection) {
                    // Clearing keeps a vector's capacity; adaptors without
                    // clear (queues, stacks) are emptied by assignment.
                    if constexpr (requires { collection.clear(); }) {
                        collection.clear();
                    } else {
                        collection = TCollection{};
                    }
                },
            .ActionOnDestroy = {},
            .CollectionCheck = true,
            .DefaultCapacity = 10,
            .MaxSize = 10000,
        });
        return pool;
    }
};

template <class T> using ListPool = CollectionPool<std::vector<T>>;

template <class T> using HashSetPool = CollectionPool<std::unordered_set<T>>;

template <class TKey, class TValue> using DictionaryPool = CollectionPool<std::unordered_map<TKey, TValue>>;

} // namespace Platform

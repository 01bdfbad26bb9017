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
    // An empty collection with a handle that gives it back when destroyed,
    // to the pool of the thread that destroys it: a handle kept in a
    // coroutine can end on another thread, or after its own thread's pool.
    [[nodiscard]] static PooledObject<TCollection> GetPooled() {
        return PooledObject<TCollection>(Get(), &Returner());
    }
    // Clears `collection` and keeps it for reuse. Once this thread's pool
    // has been destroyed (thread exit), the collection is deleted instead.
    static void Release(TCollection* collection) {
        if (PoolEnded()) {
            if (collection == nullptr) {
                throw ArgumentNullException("element");
            }
            delete collection;
            return;
        }
        Pool().Release(collection);
    }
    static std::size_t CountInactive() { return PoolEnded() ? 0 : Pool().CountInactive(); }

private:
    // What a handle releases through; it holds no state, so one shared
    // instance serves every thread. Never destroyed, as handles may end
    // during static destruction.
    class ThreadReturner final : public IObjectPool<TCollection> {
    public:
        TCollection* Get() override { return CollectionPool::Get(); }
        void Release(TCollection* collection) override { CollectionPool::Release(collection); }
        void Clear() override {
            if (!PoolEnded()) {
                Pool().Clear();
            }
        }
        std::size_t CountInactive() const override { return CollectionPool::CountInactive(); }
    };
    static IObjectPool<TCollection>& Returner() {
        static ThreadReturner* returner = new ThreadReturner();
        return *returner;
    }

    // Trivially destructible, so it can still be read after the pool's
    // thread-local destructor has run.
    static bool& PoolEnded() {
        thread_local bool ended = false;
        return ended;
    }

    struct ThreadPoolHolder {
        ObjectPool<TCollection> Pool;
        ~ThreadPoolHolder() { PoolEnded() = true; }
    };

    // Per thread, so a pool never needs a lock; a collection may still be
    // given back on another thread, whose pool then keeps it.
    static ObjectPool<TCollection>& Pool() {
        thread_local ThreadPoolHolder holder{ObjectPool<TCollection>(ObjectPoolOptions<TCollection>{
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
        })};
        return holder.Pool;
    }
};

template <class T> using ListPool = CollectionPool<std::vector<T>>;

template <class T> using HashSetPool = CollectionPool<std::unordered_set<T>>;

template <class TKey, class TValue> using DictionaryPool = CollectionPool<std::unordered_map<TKey, TValue>>;

} // namespace Platform

#pragma once

// Shared pools of queues, one per element type and thread, so temporary
// queues are reused instead of allocated. A queue is emptied when it is
// given back; giving one back twice throws InvalidOperationException.

#include "Platform/Core/ObjectPool.h"

#include <memory>
#include <queue>

namespace Companion {

template <class T> class QueuePool {
public:
    QueuePool() = delete;

    // An empty queue, newly made when none is idle; give it back with
    // Release.
    static std::queue<T>* Get() { return Pool().Get(); }
    // An empty queue with a handle that gives it back when destroyed.
    [[nodiscard]] static Platform::PooledObject<std::queue<T>> GetPooled() { return Pool().GetPooled(); }
    // Empties `toRelease` and keeps it for reuse. Throws
    // ArgumentNullException for null.
    static void Release(std::queue<T>* toRelease) { Pool().Release(toRelease); }
    static std::size_t CountInactive() { return Pool().CountInactive(); }

private:
    // Per thread, like the engine's collection pools, so no lock is needed.
    static Platform::ObjectPool<std::queue<T>>& Pool() {
        thread_local Platform::ObjectPool<std::queue<T>> pool(Platform::ObjectPoolOptions<std::queue<T>>{
            .CreateFunc = [] { return std::make_unique<std::queue<T>>(); },
            .ActionOnGet = {},
            .ActionOnRelease = [](std::queue<T>& queue) { queue = {}; },
            .ActionOnDestroy = {},
            .CollectionCheck = true,
            .DefaultCapacity = 10,
            .MaxSize = 10000,
        });
        return pool;
    }
};

} // namespace Companion

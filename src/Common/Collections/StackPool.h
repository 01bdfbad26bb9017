#pragma once

// Shared pools of stacks, one per element type and thread, so temporary
// stacks are reused instead of allocated. A stack is emptied when it is
// given back; giving one back twice throws InvalidOperationException.

#include "Platform/Core/ObjectPool.h"

#include <memory>
#include <stack>

namespace Companion {

template <class T> class StackPool {
public:
    StackPool() = delete;

    // An empty stack, newly made when none is idle; give it back with
    // Release.
    static std::stack<T>* Get() { return Pool().Get(); }
    // An empty stack with a handle that gives it back when destroyed.
    [[nodiscard]] static Platform::PooledObject<std::stack<T>> GetPooled() { return Pool().GetPooled(); }
    // Empties `toRelease` and keeps it for reuse. Throws
    // ArgumentNullException for null.
    static void Release(std::stack<T>* toRelease) { Pool().Release(toRelease); }
    static std::size_t CountInactive() { return Pool().CountInactive(); }

private:
    // Per thread, like the engine's collection pools, so no lock is needed.
    static Platform::ObjectPool<std::stack<T>>& Pool() {
        thread_local Platform::ObjectPool<std::stack<T>> pool(Platform::ObjectPoolOptions<std::stack<T>>{
            .CreateFunc = [] { return std::make_unique<std::stack<T>>(); },
            .ActionOnGet = {},
            .ActionOnRelease = [](std::stack<T>& stack) { stack = {}; },
            .ActionOnDestroy = {},
            .CollectionCheck = true,
            .DefaultCapacity = 10,
            .MaxSize = 10000,
        });
        return pool;
    }
};

} // namespace Companion

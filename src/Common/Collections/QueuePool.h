#pragma once

// Shared pools of queues, one per element type and thread, so temporary
// queues are reused instead of allocated: the engine's collection pools over
// std::queue. A queue is emptied when it is given back; giving one back
// twice throws InvalidOperationException.

#include "Platform/Core/CollectionPool.h"

#include <queue>

namespace Companion {

template <class T> using QueuePool = Platform::CollectionPool<std::queue<T>>;

} // namespace Companion

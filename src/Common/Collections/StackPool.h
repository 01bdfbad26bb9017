#pragma once

// Shared pools of stacks, one per element type and thread, so temporary
// stacks are reused instead of allocated: the engine's collection pools over
// std::stack. A stack is emptied when it is given back; giving one back
// twice throws InvalidOperationException.

#include "Platform/Core/CollectionPool.h"

#include <stack>

namespace Companion {

template <class T> using StackPool = Platform::CollectionPool<std::stack<T>>;

} // namespace Companion

#pragma once

// Small task adaptors the content states share. Main thread only.

#include "Platform/Async/Task.h"

namespace Companion::StateTasks {

// The task's outcome without its value, for races of tasks of other types.
template <class T> Platform::Task<> Ignore(Platform::Task<T> task) {
    co_await task;
}

} // namespace Companion::StateTasks

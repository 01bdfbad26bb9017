#pragma once

#include "Stab/TaskWindow/ETaskStatus.h"

#include <functional>
#include <string>

namespace Companion {

// One demonstration task, shared by the store and the rows showing it.
// Only the name and the status are stored. Main thread only.
struct TaskData {
    std::string TaskName;
    ETaskStatus TaskStatus = ETaskStatus::None;
    // Given by the store when the task is added.
    int Id = 0;
    // The store's removal, called with Id.
    std::function<void(int)> DeleteCallback;
};

// True for a name of nothing but blanks: no task can be answered by it.
bool IsBlankTaskName(std::string_view name);

} // namespace Companion

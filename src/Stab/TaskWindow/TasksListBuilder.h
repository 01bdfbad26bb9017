#pragma once

#include "Platform/Scene/GameObject.h"
#include "Stab/TaskWindow/TasksListView.h"

namespace Companion {

// The task rows of the task list (with a delete button) and of the home
// (without), as a recycling list placed in `parent`.
struct TasksListBuilder {
    static constexpr float RowHeight = 112;

    static TasksListView& Build(Platform::GameObject& parent, float x, float y, float width, float height,
                                bool withDeleteButton);
};

} // namespace Companion

#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/Unit.h"
#include "Stab/TaskWindow/TaskData.h"

#include <memory>

namespace Companion {

// The demonstration task list, kept in memory and under the preference
// "Tasks". One per scene, shared by the task windows, the demonstration
// home and the account deletion. Main thread only.
class ITaskModel {
public:
    virtual ~ITaskModel() = default;

    // One value per tap on the task list's add button.
    virtual Platform::Observable<Platform::Unit> AddTaskPressedObservable() const = 0;
    virtual const Platform::ObservableList<std::shared_ptr<TaskData>>& Tasks() const = 0;

    // Loads the stored list while the list is empty. A stored value that
    // cannot be read is logged (not its text) and loads nothing; it is kept
    // until the list is changed.
    virtual void InitializeTasks() = 0;
    // Gives the task the next id and the removal callback, appends it and saves.
    virtual void AddTask(std::shared_ptr<TaskData> taskData) = 0;
    virtual void AddTaskPressed() = 0;
    // Writes the whole list under "Tasks".
    virtual void Save() = 0;
    // Empties the list and removes "Tasks".
    virtual void Clear() = 0;
};

} // namespace Companion

/*
 * Checks the typed name, adds the task to the store and only then signals the save. A refused name
 * leaves before either step, so subscribers hear nothing of it.
 */
#include "Stab/TaskCreatorWindow/TaskCreator.h"

#include "Platform/Core/Exceptions.h"

#include <utility>

namespace Companion {

TaskCreator::TaskCreator(std::shared_ptr<ITaskModel> taskModel) : _taskModel(std::move(taskModel)) {
    Platform::ThrowIfNull(_taskModel.get(), "taskModel");
}

bool TaskCreator::Save(const std::string& input) {
    if (IsBlankTaskName(input)) {
        return false;
    }
    _taskModel->AddTask(std::make_shared<TaskData>(TaskData{input, ETaskStatus::Waiting, 0, {}}));
    _saveButtonPressed.OnNext(Platform::Unit());
    return true;
}

} // namespace Companion

#include "Stab/StabMainWindow/StabMain.h"

#include "Platform/Core/Exceptions.h"

#include <utility>

namespace Companion {

StabMain::StabMain(std::shared_ptr<ITaskModel> taskModel) : _taskModel(std::move(taskModel)) {
    Platform::ThrowIfNull(_taskModel.get(), "taskModel");
}

void StabMain::FindPending() {
    _chosenTask.reset();
    for (const std::shared_ptr<TaskData>& task : _taskModel->Tasks()) {
        // A blank name shows as "no task" and could never be answered.
        if (task->TaskStatus == ETaskStatus::Waiting && !IsBlankTaskName(task->TaskName)) {
            _chosenTask = task;
            break;
        }
    }
    _firstUpdated.OnNext(_chosenTask ? _chosenTask
                                     : std::make_shared<TaskData>(TaskData{{}, ETaskStatus::Waiting, 0, {}}));
}

void StabMain::ChangeTaskStatus(ETaskStatus status) {
    if (!_chosenTask) {
        return;
    }
    const std::shared_ptr<TaskData> task = std::exchange(_chosenTask, nullptr);
    const auto& tasks = _taskModel->Tasks();
    for (std::size_t index = 0; index < tasks.Count(); ++index) {
        if (tasks[index] == task) {
            task->TaskStatus = status;
            _updateItemStatus.OnNext({static_cast<int>(index), status});
            _taskModel->Save();
            break;
        }
    }
    // Also after the chosen task was removed meanwhile: the area moves on.
    FindPending();
}

} // namespace Companion

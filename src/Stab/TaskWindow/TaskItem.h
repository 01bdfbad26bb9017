#pragma once

#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Stab/TaskWindow/TaskData.h"

#include <memory>
#include <utility>
#include <vector>

namespace Companion {

// One task row: its name, the badge of its status and, on the task list,
// a delete button. Set up by its builder; main thread only.
class TaskItem : public Platform::Component {
public:
    void Setup(Platform::Text* header, Platform::Button* deleteButton,
               std::vector<std::pair<ETaskStatus, Platform::GameObject*>> statusToGroup);

    void CreateTask(std::shared_ptr<TaskData> taskData);
    void UpdateStatus(ETaskStatus taskStatus);
    const std::shared_ptr<TaskData>& CurrentData() const { return _currentData; }

protected:
    void OnDisable() override { _disposable.Dispose(); }

private:
    Platform::Ref<Platform::Text> _header;
    Platform::Ref<Platform::Button> _deleteButton;
    std::vector<std::pair<ETaskStatus, Platform::Ref<Platform::GameObject>>> _statusToGroup;
    std::shared_ptr<TaskData> _currentData;
    Platform::Disposable _disposable;
};

} // namespace Companion

#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Stab/TaskWindow/TasksListView.h"
#include "UI/Window/FadeWindowView.h"

#include <string>

namespace Companion {

// The demonstration home. Built by the "StabMainView" builder.
class StabMainView : public FadeWindowView {
public:
    struct Parts {
        TasksListView* TasksList = nullptr;
        Platform::Text* TaskName = nullptr;
        Platform::Button* ConfirmButton = nullptr;
        Platform::Button* DeclineButton = nullptr;
        Platform::Button* OpenPolicyButton = nullptr;
        std::string NoTaskText;
    };
    void Setup(const Parts& parts);

    Platform::Observable<Platform::Unit> ConfirmButtonPressed() const { return _confirmButton->OnClick(); }
    Platform::Observable<Platform::Unit> DeclineButtonPressed() const { return _declineButton->OnClick(); }
    Platform::Observable<Platform::Unit> OpenPolicyButtonPressed() const {
        return _openPolicyButton->OnClick();
    }
    TasksListView* ListView() const { return _tasksListView.Get(); }

    // The task's name with the answer buttons, or the no-task text without.
    void UpdateTaskView(const TaskData& data);
    // Shows the new status on the item's row when it is in view.
    void UpdateItemView(int itemIndex, ETaskStatus status);

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Ref<TasksListView> _tasksListView;
    Platform::Ref<Platform::Text> _taskName;
    Platform::Ref<Platform::Button> _confirmButton;
    Platform::Ref<Platform::Button> _declineButton;
    Platform::Ref<Platform::Button> _openPolicyButton;
    std::string _noTaskText;
};

} // namespace Companion

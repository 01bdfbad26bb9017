/*
 * Carries tasks from the store to the rows on screen. MirrorTasks copies each add, removal and
 * clear into the list's data helper; when the list refreshes a row, UpdateViewsHolder looks up its
 * task and publishes the holder, and TasksListHandler binds that task to the row's TaskItem. A tap
 * on delete goes the other way, through the task's callback.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Stab/TaskWindow/TaskItem.h"
#include "Stab/TaskWindow/TasksListView.h"

#include <utility>

namespace Companion {

void TaskItem::Setup(Platform::Text* header, Platform::Button* deleteButton,
                     std::vector<std::pair<ETaskStatus, Platform::GameObject*>> statusToGroup) {
    _header = header;
    _deleteButton = deleteButton;
    _statusToGroup.clear();
    for (auto& [status, group] : statusToGroup) {
        _statusToGroup.emplace_back(status, Platform::Ref<Platform::GameObject>(group));
    }
}

// May run many times on one row, as rows are reused for other tasks. A null task clears the name
// and falls back to the status None.
void TaskItem::CreateTask(std::shared_ptr<TaskData> taskData) {
    _currentData = std::move(taskData);
    if (Platform::Text* header = _header.Get()) {
        header->SetText(_currentData ? _currentData->TaskName : std::string());
    }
    UpdateStatus(_currentData ? _currentData->TaskStatus : ETaskStatus::None);
    if (Platform::Button* button = _deleteButton.Get()) {
        // The former subscription is ended first, so a row that is bound again keeps a single
        // click handler.
        _disposable.Dispose();
        _disposable = button->OnClick().Subscribe([this](const Platform::Unit&) {
            // Held: the removal unbinds this row.
            if (const std::shared_ptr<TaskData> data = _currentData; data && data->DeleteCallback) {
                data->DeleteCallback(data->Id);
            }
        });
    }
}

void TaskItem::UpdateStatus(ETaskStatus taskStatus) {
    // One pass switches the matching badge on and the others off. A status without a group, as
    // None is in the built rows, hides them all.
    for (auto& [status, group] : _statusToGroup) {
        if (Platform::GameObject* object = group.Get()) {
            object->SetActive(status == taskStatus);
        }
    }
}

void TasksViewsHolder::CollectViews() {
    // TaskView stays null when the root has no TaskItem; the handler skips such holders.
    TaskView = Root() != nullptr ? Root()->GetComponent<TaskItem>() : nullptr;
}

ListDataHelper<std::shared_ptr<TaskData>>& TasksListView::Data() {
    // Made on first use and never replaced, so the reference MirrorTasks keeps stays valid for as
    // long as this list lives.
    if (!_data) {
        _data = std::make_unique<ListDataHelper<std::shared_ptr<TaskData>>>(this, false, false);
    }
    return *_data;
}

std::unique_ptr<TasksViewsHolder> TasksListView::CreateViewsHolder(int itemIndex) {
    auto holder = std::make_unique<TasksViewsHolder>();
    holder->Init(*ItemTemplate(), *Content(), itemIndex);
    return holder;
}

void TasksListView::UpdateViewsHolder(TasksViewsHolder& holder) {
    // TargetData must be set before the holder is published, because the subscriber reads it. The
    // remeasure comes last, once the row has been offered its new content.
    holder.TargetData = Data()[holder.ItemIndex];
    _viewUpdateRequested.OnNext(&holder);
    RequestItemRemeasure(holder);
}

TasksListHandler::TasksListHandler(TasksListView* view) : _view(view) {
    Platform::ThrowIfNull(view, "view");
}

void TasksListHandler::Initialize() {
    if (TasksListView* view = _view.Get()) {
        _disposable = view->ViewUpdateRequested().Subscribe([](TasksViewsHolder* holder) {
            if (holder->TaskView != nullptr) {
                holder->TaskView->CreateTask(holder->TargetData);
            }
        });
    }
}

void TaskWindowScope::Configure(Platform::ContainerBuilder& builder) {
    // The reference is resolved when the entry point is created, not here; a list that is gone by
    // then makes the TasksListHandler constructor throw.
    builder.RegisterEntryPoint([list = _messagesListView](Platform::IObjectResolver&) {
        return std::make_shared<TasksListHandler>(list.Get());
    });
}

Platform::Disposable MirrorTasks(const Platform::ObservableList<std::shared_ptr<TaskData>>& tasks,
                                 ListDataHelper<std::shared_ptr<TaskData>>& list) {
    if (tasks.Count() > 0) {
        list.AddRange(std::vector<std::shared_ptr<TaskData>>(tasks.begin(), tasks.end()));
    }
    // The handler refers to `list` directly, so the returned subscription must be ended before
    // that helper is destroyed.
    return tasks.ObserveChanged().Subscribe(
        [&list](const Platform::ObservableList<std::shared_ptr<TaskData>>::ChangedEvent& change) {
            switch (change.Action) {
            case Platform::CollectionChangedAction::Add:
                list.InsertRange(static_cast<int>(change.NewStartingIndex), change.NewItems);
                break;
            case Platform::CollectionChangedAction::Remove:
                list.RemoveAt(static_cast<int>(change.OldStartingIndex));
                break;
            case Platform::CollectionChangedAction::Reset:
                list.Clear();
                break;
            // TaskModel changes its list only through Add, RemoveAt and Clear, so the other
            // actions need no mirroring for it.
            default:
                break;
            }
        });
}

} // namespace Companion

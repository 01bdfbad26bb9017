/*
 * Joins the task store to the home's answer area. FindPending picks a task and publishes it;
 * ChangeTaskStatus writes the answer to that same task, announces its index, saves, and runs
 * FindPending again. Subscribers receive the results through three subjects.
 */
#pragma once

#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Stab/StabMainWindow/IStabMain.h"
#include "Stab/TaskWindow/ITaskModel.h"

namespace Companion {

// Keeps the chosen task itself, not its position: the list may change while
// the home is shown, and an answer must reach the task that was shown.
class StabMain final : public IStabMain, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<ITaskModel>;

    explicit StabMain(std::shared_ptr<ITaskModel> taskModel);

    const Platform::ObservableList<std::shared_ptr<TaskData>>& Tasks() const override {
        return _taskModel->Tasks();
    }
    Platform::Observable<std::shared_ptr<TaskData>> FirstUpdated() const override { return _firstUpdated; }
    Platform::Observable<Platform::Unit> OpenPolicyObservable() const override { return _openPolicy; }
    Platform::Observable<std::pair<int, ETaskStatus>> UpdateItemStatus() const override {
        return _updateItemStatus;
    }

    void FindPending() override;
    void ChangeTaskStatus(ETaskStatus status) override;
    void OpenPolicy() override { _openPolicy.OnNext(Platform::Unit()); }

    // Ends the three subjects only; the task store is shared and is left alone.
    void Dispose() override {
        _firstUpdated.Dispose();
        _updateItemStatus.Dispose();
        _openPolicy.Dispose();
    }

private:
    std::shared_ptr<ITaskModel> _taskModel;
    Platform::Subject<std::shared_ptr<TaskData>> _firstUpdated;
    Platform::Subject<std::pair<int, ETaskStatus>> _updateItemStatus;
    Platform::Subject<Platform::Unit> _openPolicy;
    // Null when no named task waits. ChangeTaskStatus empties it before notifying anyone, so a
    // second answer raised by a subscriber during that notification returns at once.
    std::shared_ptr<TaskData> _chosenTask;
};

} // namespace Companion

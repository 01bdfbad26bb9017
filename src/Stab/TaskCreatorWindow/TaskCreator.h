/*
 * Serves the task creator window from the shared task store, with one subject for closing and one
 * for a finished save. The model only announces these events; closing the window or showing the
 * new task is left to subscribers.
 */
#pragma once

#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Stab/TaskCreatorWindow/ITaskCreator.h"
#include "Stab/TaskWindow/ITaskModel.h"

#include <memory>

namespace Companion {

class TaskCreator final : public ITaskCreator, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<ITaskModel>;

    explicit TaskCreator(std::shared_ptr<ITaskModel> taskModel);

    Platform::Observable<Platform::Unit> CloseButtonPressed() const override { return _closeButtonPressed; }
    Platform::Observable<Platform::Unit> SaveButtonPressed() const override { return _saveButtonPressed; }
    void Close() override { _closeButtonPressed.OnNext(Platform::Unit()); }
    bool Save(const std::string& input) override;

    void Dispose() override {
        _closeButtonPressed.Dispose();
        _saveButtonPressed.Dispose();
    }

private:
    std::shared_ptr<ITaskModel> _taskModel;
    Platform::Subject<Platform::Unit> _closeButtonPressed;
    // Fires after a successful save, not at each press: a refused blank name publishes nothing.
    Platform::Subject<Platform::Unit> _saveButtonPressed;
};

} // namespace Companion

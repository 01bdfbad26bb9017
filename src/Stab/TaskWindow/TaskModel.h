#pragma once

#include "Common/Preferences/IPreferences.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Stab/TaskWindow/ITaskModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Companion {

// The task store (see ITaskModel). Stored as a compact JSON array of
// {"TaskName": text, "TaskStatus": number}; "{}" and null read as no tasks.
class TaskModel final : public ITaskModel, public Platform::IDisposable {
public:
    static constexpr std::string_view TasksKey = "Tasks";

    using Inject = Platform::Dependencies<IPreferences, ILogger>;

    TaskModel(std::shared_ptr<IPreferences> preferences, std::shared_ptr<ILogger> logger);

    Platform::Observable<Platform::Unit> AddTaskPressedObservable() const override { return _addTaskPressed; }
    const Platform::ObservableList<std::shared_ptr<TaskData>>& Tasks() const override { return _tasks; }

    void InitializeTasks() override;
    void AddTask(std::shared_ptr<TaskData> taskData) override;
    void AddTaskPressed() override { _addTaskPressed.OnNext(Platform::Unit()); }
    void Save() override;
    void Clear() override;

    void Dispose() override { _addTaskPressed.Dispose(); }

    // The stored form of `tasks`.
    static std::string Serialize(const Platform::ObservableList<std::shared_ptr<TaskData>>& tasks);
    // The tasks of a stored text; none when it is not a list of tasks.
    static std::optional<std::vector<TaskData>> Deserialize(std::string_view text);

private:
    void Remove(int id);

    Platform::ObservableList<std::shared_ptr<TaskData>> _tasks;
    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<ILogger> _logger;
    Platform::Subject<Platform::Unit> _addTaskPressed;
};

} // namespace Companion

/*
 * Keeps the tasks in memory and writes the whole list to the preferences after an add or a
 * removal. Loading goes through AddTask as well, so stored tasks get new ids and a removal
 * callback just as freshly typed ones do.
 */
#include "Stab/TaskWindow/TaskModel.h"

#include "Platform/Core/Exceptions.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Companion {

bool IsBlankTaskName(std::string_view name) {
    return name.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

TaskModel::TaskModel(std::shared_ptr<IPreferences> preferences, std::shared_ptr<ILogger> logger)
    : _preferences(std::move(preferences)), _logger(std::move(logger)) {
    Platform::ThrowIfNull(_preferences.get(), "preferences");
}

void TaskModel::InitializeTasks() {
    // Without the count check a second call would append the stored tasks again.
    if (_tasks.Count() > 0 || !_preferences->Has(TasksKey)) {
        return;
    }
    const std::string text = _preferences->GetString(TasksKey);
    if (text == "{}") {
        return;
    }
    std::optional<std::vector<TaskData>> stored = Deserialize(text);
    if (!stored) {
        // The text may hold what the user typed: never logged. Left as it is
        // until the list changes, so nothing is lost by reading it.
        if (_logger) {
            _logger->Warning("The stored task list cannot be read; it is left as it is and no task is loaded",
                             nullptr, this);
        }
        return;
    }
    // AddTask saves on each pass, so the stored text is rewritten while this loop runs; the parsed
    // copy is not affected by that.
    for (TaskData& task : *stored) {
        AddTask(std::make_shared<TaskData>(std::move(task)));
    }
}

void TaskModel::AddTask(std::shared_ptr<TaskData> taskData) {
    Platform::ThrowIfNull(taskData.get(), "taskData");
    // One more than the last id keeps ids ascending and unique within the list. With ids 0, 1 and
    // 2, removing 1 leaves 0 and 2, and the next task gets 3; removing 2 instead lets the next
    // task take 2 again.
    taskData->Id = _tasks.Count() == 0 ? 0 : _tasks[_tasks.Count() - 1]->Id + 1;
    // The callback holds a plain pointer to this model, so it may only be called while the model
    // lives.
    taskData->DeleteCallback = [this](int id) { Remove(id); };
    _tasks.Add(std::move(taskData));
    Save();
}

void TaskModel::Remove(int id) {
    for (std::size_t index = 0; index < _tasks.Count(); ++index) {
        if (_tasks[index]->Id == id) {
            _tasks.RemoveAt(index);
            break;
        }
    }
    Save();
}

void TaskModel::Save() {
    _preferences->SetString(TasksKey, Serialize(_tasks));
}

void TaskModel::Clear() {
    _tasks.Clear();
    _preferences->Remove(TasksKey);
}

std::string TaskModel::Serialize(const Platform::ObservableList<std::shared_ptr<TaskData>>& tasks) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::shared_ptr<TaskData>& task : tasks) {
        list.push_back({{"TaskName", task->TaskName}, {"TaskStatus", static_cast<int>(task->TaskStatus)}});
    }
    // Non-ASCII stays as it is; bytes that are not UTF-8 become U+FFFD, so
    // the stored text always reads back.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::vector<TaskData>> TaskModel::Deserialize(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value. That is neither null nor
    // an array, so it ends in nullopt below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_null()) {
        return std::vector<TaskData>();
    }
    if (!document.is_array()) {
        return std::nullopt;
    }
    std::vector<TaskData> tasks;
    tasks.reserve(document.size());
    for (const nlohmann::json& item : document) {
        if (!item.is_object()) {
            return std::nullopt;
        }
        TaskData task;
        // A missing or null name stays empty; a name of another type rejects the whole list, not
        // just this task.
        if (auto name = item.find("TaskName"); name != item.end() && !name->is_null()) {
            if (!name->is_string()) {
                return std::nullopt;
            }
            task.TaskName = name->get<std::string>();
        }
        if (auto status = item.find("TaskStatus"); status != item.end()) {
            // The range matches the numbers of ETaskStatus. A 4, a -1 or a fractional 1.0 rejects
            // the whole list, while a missing status stays None.
            if (!status->is_number_integer() || *status < 0 || *status > 3) {
                return std::nullopt;
            }
            task.TaskStatus = static_cast<ETaskStatus>(status->get<int>());
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

} // namespace Companion

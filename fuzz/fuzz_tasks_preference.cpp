// The "Tasks" preference as another version or a damaged file may leave it:
// read as a list or refused, and a list read is written back and read again
// the same.

#include "Stab/TaskWindow/TaskModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tasks =
        Companion::TaskModel::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!tasks) {
        return 0;
    }
    Platform::ObservableList<std::shared_ptr<Companion::TaskData>> list;
    for (const Companion::TaskData& task : *tasks) {
        list.Add(std::make_shared<Companion::TaskData>(task));
    }
    const auto again = Companion::TaskModel::Deserialize(Companion::TaskModel::Serialize(list));
    if (!again || again->size() != tasks->size()) {
        __builtin_trap();
    }
    for (std::size_t index = 0; index < tasks->size(); ++index) {
        if ((*again)[index].TaskName != (*tasks)[index].TaskName ||
            (*again)[index].TaskStatus != (*tasks)[index].TaskStatus) {
            __builtin_trap();
        }
    }
    return 0;
}

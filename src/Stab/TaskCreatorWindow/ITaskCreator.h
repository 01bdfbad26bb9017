#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <string>

namespace Companion {

// The demonstration task creator. Main thread only.
class ITaskCreator {
public:
    virtual ~ITaskCreator() = default;

    virtual Platform::Observable<Platform::Unit> CloseButtonPressed() const = 0;
    // After the new task is in the store.
    virtual Platform::Observable<Platform::Unit> SaveButtonPressed() const = 0;
    virtual void Close() = 0;
    // Adds a waiting task named `input`, then publishes SaveButtonPressed. A
    // blank name could never be answered: it is refused (false, nothing added).
    virtual bool Save(const std::string& input) = 0;
};

} // namespace Companion

#pragma once

#include "Veltrane/IExecutableState.h"
#include "Veltrane/StateType.h"

#include <memory>

namespace Companion::Veltrane {

// Where a machine's states come from (their container scope owns them).
// Main thread.
class IStateResolver {
public:
    virtual ~IStateResolver() = default;

    // The state object of `type`, or null when there is none. Failures of
    // the source pass through.
    virtual std::shared_ptr<IExecutableState> Resolve(const StateType& type) = 0;
};

} // namespace Companion::Veltrane

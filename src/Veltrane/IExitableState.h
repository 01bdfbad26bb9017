#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

namespace Companion::Veltrane {

// Leaving a state, run by its machine on the main thread with the loop's
// token before the next state starts.
class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) = 0;
};

} // namespace Companion::Veltrane

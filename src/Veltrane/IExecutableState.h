#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

namespace Companion::Veltrane {

// A state's work, run by its machine on the main thread with the state
// token (cancelled by a forced request, the machine's disposal or the end of
// its loop). Ending with OperationCanceledException marks the request
// cancelled.
class IExecutableState {
public:
    virtual ~IExecutableState() = default;
    virtual Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) = 0;
};

} // namespace Companion::Veltrane

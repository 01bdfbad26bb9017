#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

namespace Platform {

// Asynchronous start of an entry point: called once on the main thread when
// its scope is built, in registration order, after every Initialize. The
// token is cancelled when the scope is disposed; the scope does not await the
// task. Failures other than cancellation go to the unobserved-exception
// handler (Forget.h); an exception thrown before the task exists aborts the
// build.
class IAsyncStartable {
public:
    virtual ~IAsyncStartable() = default;
    virtual Task<> StartAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Platform

/*
 * Passes every conversion from ISerializer to the thread pool, handing over the closure and the
 * token and keeping nothing.
 */
#include "Server/JsonSerializer.h"

#include "Platform/Async/ThreadPool.h"

namespace Companion {

Platform::Task<> JsonSerializer::RunConversionAsync(std::function<void()> conversion,
                                                    Platform::CancellationToken cancellationToken) {
    return Platform::RunOnThreadPool(std::move(conversion), std::move(cancellationToken));
}

} // namespace Companion

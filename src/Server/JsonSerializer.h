#pragma once

// The ISerializer of the application: conversions on the engine's thread
// pool. Holds no state, so several conversions may run at once.

#include "Server/ISerializer.h"

namespace Companion {

class JsonSerializer : public ISerializer {
protected:
    Platform::Task<> RunConversionAsync(std::function<void()> conversion,
                                        Platform::CancellationToken cancellationToken) override;
};

} // namespace Companion

#pragma once

// The engine's log as its users see it. Implementations are safe to call
// from any thread.

#include "Platform/Log/LogContext.h"
#include "Platform/Log/LogType.h"

#include <exception>
#include <string_view>

namespace Platform {

class ILogHandler {
public:
    virtual ~ILogHandler() = default;

    // Writes one entry; the context is attached only when it is an engine
    // object.
    virtual void Log(LogType type, std::string_view message, const LogContext& context = {}) = 0;
    // Writes one exception entry holding the exception's description. A null
    // pointer writes nothing.
    virtual void LogException(const std::exception_ptr& exception, const LogContext& context = {}) = 0;
};

} // namespace Platform

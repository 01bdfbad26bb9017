#pragma once

#include "Platform/Log/LogType.h"

#include <exception>
#include <string>

namespace Platform {

// One entry as the engine's log recorded it (see LogCapture).
struct LogEntry {
    LogType Type = LogType::Log;
    // The text written; for exception entries the exception's description.
    std::string Message;
    // The attached engine object, or null.
    const void* Context = nullptr;
    std::string ContextName;
    // Set for entries written through LogException.
    std::exception_ptr Exception;
};

} // namespace Platform

#pragma once

// Static entry points to the engine's log. Entries go to standard error as
// "<Type>: <message>" (plus " (context: <Name>)" for an engine object), and
// to every live LogCapture. Any thread; writes are serialised.

#include "Platform/Log/ILogHandler.h"

#include <exception>
#include <string_view>

namespace Platform {

class Debug {
public:
    Debug() = delete;

    // The process-wide log; it lives until the process ends.
    static ILogHandler& DefaultLogger();

    static void Log(std::string_view message, const LogContext& context = {});
    static void LogWarning(std::string_view message, const LogContext& context = {});
    static void LogError(std::string_view message, const LogContext& context = {});
    static void LogException(const std::exception_ptr& exception, const LogContext& context = {});
    // Describes `exception` by its dynamic type; the entry holds no copy of it.
    static void LogException(const std::exception& exception, const LogContext& context = {});
};

} // namespace Platform

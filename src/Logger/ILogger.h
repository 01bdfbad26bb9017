#pragma once

// The application's logger. Services take it from the application-wide
// scope and write through the per-level methods:
//
//     _logger->Error("Sending failed", std::current_exception(), this);
//
// The exception and the context are optional; any object pointer is a
// context and adds a "[Type]: " prefix. Texts built from values are built
// only after IsEnabled said yes. Main thread only.

#include "Logger/LogLevel.h"
#include "Platform/Log/LogContext.h"

#include <exception>
#include <string_view>

namespace Companion {

class ILogger {
public:
    virtual ~ILogger() = default;

    // Sets the lowest level that is written.
    virtual void SetLogLevel(LogLevel logLevel) = 0;
    // True when `level` is at or above the set level.
    virtual bool IsEnabled(LogLevel level) const = 0;
    // Writes one entry. Throws ArgumentOutOfRangeException ("level") for a
    // level beyond Fatal that passes the level test.
    virtual void Log(LogLevel level, std::string_view message, const std::exception_ptr& exception = nullptr,
                     const Platform::LogContext& context = {}) = 0;

    // Per-level shorthands; LoggerExtensions offers the same for a pointer
    // that may be null.
    void Verbose(std::string_view message, const std::exception_ptr& exception = nullptr,
                 const Platform::LogContext& context = {}) {
        Log(LogLevel::Verbose, message, exception, context);
    }
    void Debug(std::string_view message, const std::exception_ptr& exception = nullptr,
               const Platform::LogContext& context = {}) {
        Log(LogLevel::Debug, message, exception, context);
    }
    void Information(std::string_view message, const std::exception_ptr& exception = nullptr,
                     const Platform::LogContext& context = {}) {
        Log(LogLevel::Information, message, exception, context);
    }
    void Warning(std::string_view message, const std::exception_ptr& exception = nullptr,
                 const Platform::LogContext& context = {}) {
        Log(LogLevel::Warning, message, exception, context);
    }
    void Error(std::string_view message, const std::exception_ptr& exception = nullptr,
               const Platform::LogContext& context = {}) {
        Log(LogLevel::Error, message, exception, context);
    }
    void Fatal(std::string_view message, const std::exception_ptr& exception = nullptr,
               const Platform::LogContext& context = {}) {
        Log(LogLevel::Fatal, message, exception, context);
    }
};

} // namespace Companion

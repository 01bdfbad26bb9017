#pragma once

// The level methods over a logger pointer that may be null: each throws
// ArgumentNullException naming "logger" for a null logger, then calls Log
// with its level and the other arguments unchanged. Main thread only.

#include "Logger/ILogger.h"

namespace Companion {

class LoggerExtensions {
public:
    LoggerExtensions() = delete;

    static void Verbose(ILogger* logger, std::string_view message,
                        const std::exception_ptr& exception = nullptr,
                        const Platform::LogContext& context = {});
    static void Debug(ILogger* logger, std::string_view message,
                      const std::exception_ptr& exception = nullptr,
                      const Platform::LogContext& context = {});
    static void Information(ILogger* logger, std::string_view message,
                            const std::exception_ptr& exception = nullptr,
                            const Platform::LogContext& context = {});
    static void Warning(ILogger* logger, std::string_view message,
                        const std::exception_ptr& exception = nullptr,
                        const Platform::LogContext& context = {});
    static void Error(ILogger* logger, std::string_view message,
                      const std::exception_ptr& exception = nullptr,
                      const Platform::LogContext& context = {});
    static void Fatal(ILogger* logger, std::string_view message,
                      const std::exception_ptr& exception = nullptr,
                      const Platform::LogContext& context = {});

    // Only the null check.
    static void TryThrowArgumentNullException(const ILogger* logger);
};

} // namespace Companion

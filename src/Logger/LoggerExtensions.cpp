/*
 * Lets callers log through a raw pointer without testing it first. The level methods differ only
 * in the level they pass; they share one helper, which checks the pointer and then makes the
 * virtual call. Filtering by level is left to the logger itself.
 */
#include "Logger/LoggerExtensions.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

namespace {

// The single path for all six levels, so the null check cannot be missed in one of them.
void Write(ILogger* logger, LogLevel level, std::string_view message, const std::exception_ptr& exception,
           const Platform::LogContext& context) {
    // Must come before the call, since calling through a null pointer is undefined behaviour. It
    // also means that a null logger throws even for a level that would have been dropped.
    LoggerExtensions::TryThrowArgumentNullException(logger);
    logger->Log(level, message, exception, context);
}

} // namespace

void LoggerExtensions::Verbose(ILogger* logger, std::string_view message, const std::exception_ptr& exception,
                               const Platform::LogContext& context) {
    Write(logger, LogLevel::Verbose, message, exception, context);
}

void LoggerExtensions::Debug(ILogger* logger, std::string_view message, const std::exception_ptr& exception,
                             const Platform::LogContext& context) {
    Write(logger, LogLevel::Debug, message, exception, context);
}

void LoggerExtensions::Information(ILogger* logger, std::string_view message,
                                   const std::exception_ptr& exception, const Platform::LogContext& context) {
    Write(logger, LogLevel::Information, message, exception, context);
}

void LoggerExtensions::Warning(ILogger* logger, std::string_view message, const std::exception_ptr& exception,
                               const Platform::LogContext& context) {
    Write(logger, LogLevel::Warning, message, exception, context);
}

void LoggerExtensions::Error(ILogger* logger, std::string_view message, const std::exception_ptr& exception,
                             const Platform::LogContext& context) {
    Write(logger, LogLevel::Error, message, exception, context);
}

void LoggerExtensions::Fatal(ILogger* logger, std::string_view message, const std::exception_ptr& exception,
                             const Platform::LogContext& context) {
    Write(logger, LogLevel::Fatal, message, exception, context);
}

// Returns normally for a usable pointer and reports null only by throwing; there is no result to
// test, despite the Try in its name.
void LoggerExtensions::TryThrowArgumentNullException(const ILogger* logger) {
    if (logger == nullptr) {
        throw Platform::ArgumentNullException("logger");
    }
}

} // namespace Companion

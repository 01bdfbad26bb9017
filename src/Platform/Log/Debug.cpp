/*
 * Forwards each call to the one LogSink, choosing the entry type on the way; building the entry,
 * locking and output happen there.
 */
#include "Platform/Log/Debug.h"

#include "Platform/Log/LogSink.h"

namespace Platform {

ILogHandler& Debug::DefaultLogger() {
    return LogSink::Instance();
}

void Debug::Log(std::string_view message, const LogContext& context) {
    LogSink::Instance().Log(LogType::Log, message, context);
}

void Debug::LogWarning(std::string_view message, const LogContext& context) {
    LogSink::Instance().Log(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const LogContext& context) {
    LogSink::Instance().Log(LogType::Error, message, context);
}

void Debug::LogException(const std::exception_ptr& exception, const LogContext& context) {
    LogSink::Instance().LogException(exception, context);
}

// Only a reference is at hand here, so the entry carries the description but no exception_ptr that
// a capture could rethrow.
void Debug::LogException(const std::exception& exception, const LogContext& context) {
    LogSink::Instance().LogException(exception, context);
}

} // namespace Platform

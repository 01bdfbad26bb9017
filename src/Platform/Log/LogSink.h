#pragma once

// The engine's default log (see Debug): standard error plus the live
// captures. One instance per process, reached through Debug::DefaultLogger.

#include "Platform/Log/ILogHandler.h"
#include "Platform/Log/LogEntry.h"

#include <mutex>
#include <vector>

namespace Platform {

class LogCapture;

class LogSink final : public ILogHandler {
public:
    static LogSink& Instance();

    void Log(LogType type, std::string_view message, const LogContext& context = {}) override;
    void LogException(const std::exception_ptr& exception, const LogContext& context = {}) override;
    void LogException(const std::exception& exception, const LogContext& context);

    void AddCapture(LogCapture* capture);
    void RemoveCapture(LogCapture* capture);

private:
    LogSink() = default;
    void Write(LogEntry entry);

    std::mutex _mutex;
    std::vector<LogCapture*> _captures;
};

} // namespace Platform

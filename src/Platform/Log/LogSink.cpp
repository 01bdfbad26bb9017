/*
 * Builds log entries and delivers each to the live captures and, unless one of them forbids it, to
 * standard error. The public calls prepare the entry, including its exception text, before Write
 * takes the lock. That lock covers both the capture list and the output, so entries reach all
 * captures in the same order.
 */
#include "Platform/Log/LogSink.h"

#include "Platform/Log/ExceptionDescription.h"
#include "Platform/Log/LogCapture.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Platform {

namespace {

LogEntry MakeEntry(LogType type, std::string message, const LogContext& context) {
    LogEntry entry;
    entry.Type = type;
    entry.Message = std::move(message);
    // Other contexts are dropped here, so they leave no trace in the entry or the printed line.
    if (context.IsEngineObject && context.HasObject()) {
        entry.Context = context.Object;
        entry.ContextName = std::string(context.TypeName);
    }
    return entry;
}

} // namespace

LogSink& LogSink::Instance() {
    // Never destroyed, so entries written during static destruction still work.
    static LogSink* instance = new LogSink();
    return *instance;
}

void LogSink::Log(LogType type, std::string_view message, const LogContext& context) {
    Write(MakeEntry(type, std::string(message), context));
}

void LogSink::LogException(const std::exception_ptr& exception, const LogContext& context) {
    if (!exception) {
        return;
    }
    LogEntry entry = MakeEntry(LogType::Exception, DescribeException(exception), context);
    entry.Exception = exception;
    Write(std::move(entry));
}

void LogSink::LogException(const std::exception& exception, const LogContext& context) {
    Write(MakeEntry(LogType::Exception, DescribeException(exception), context));
}

void LogSink::AddCapture(LogCapture* capture) {
    std::lock_guard lock(_mutex);
    _captures.push_back(capture);
}

// Waits for a Write in progress, so once this returns the sink no longer touches the capture.
void LogSink::RemoveCapture(LogCapture* capture) {
    std::lock_guard lock(_mutex);
    _captures.erase(std::remove(_captures.begin(), _captures.end(), capture), _captures.end());
}

void LogSink::Write(LogEntry entry) {
    std::lock_guard lock(_mutex);
    bool echo = true;
    for (LogCapture* capture : _captures) {
        capture->Record(entry);
        // Recording comes first, so a silent capture does not hide the entry from those after it.
        echo = echo && capture->Echo();
    }
    if (!echo) {
        return;
    }
    std::string line(LogTypeName(entry.Type));
    line += ": ";
    line += entry.Message;
    if (entry.Context != nullptr) {
        line += " (context: ";
        line += entry.ContextName;
        line += ")";
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace Platform

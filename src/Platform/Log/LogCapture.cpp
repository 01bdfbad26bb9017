/*
 * Registers with LogSink for its lifetime and stores what the sink passes to Record. The sink
 * holds its lock during that call, so code holding _mutex must not log.
 */
#include "Platform/Log/LogCapture.h"

#include "Platform/Log/LogSink.h"

#include <utility>

namespace Platform {

LogCapture::LogCapture(bool echo) : _echo(echo) {
    LogSink::Instance().AddCapture(this);
}

LogCapture::~LogCapture() {
    LogSink::Instance().RemoveCapture(this);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

std::vector<LogEntry> LogCapture::TakeEntries() {
    std::lock_guard lock(_mutex);
    // Taken and emptied under one lock, so no entry falls between.
    return std::exchange(_entries, {});
}

void LogCapture::Record(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

} // namespace Platform

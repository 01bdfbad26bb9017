#pragma once

// Records the engine log's entries in memory while alive, for tests. With
// `echo` false (the default) entries are kept off standard error while any
// non-echoing capture lives. Captures may nest; each sees every entry
// written during its life. Any thread.

#include "Platform/Log/LogEntry.h"

#include <mutex>
#include <vector>

namespace Platform {

class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the entries recorded so far, oldest first.
    std::vector<LogEntry> Entries() const;
    void Clear();
    // The entries recorded so far, oldest first, which the capture then forgets.
    std::vector<LogEntry> TakeEntries();
    bool Echo() const { return _echo; }

private:
    friend class LogSink;
    void Record(const LogEntry& entry);

    bool _echo;
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

} // namespace Platform

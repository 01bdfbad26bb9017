#pragma once

// The text/event-stream format, fed in arbitrary pieces: lines end with CR,
// LF or CRLF (also split across pieces); "data" lines are joined with line
// feeds; one space after the colon is dropped; a blank line dispatches the
// event; lines starting with ':' are comments; "id" (without NUL) sets the
// last event id; "retry" with only digits sets the reconnection time; other
// fields are ignored. A leading byte-order mark is skipped. Pure and
// single-threaded: no I/O, no clock.

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Views valid only during the callback.
struct EventStreamMessage {
    // "message" when the event named no type.
    std::string_view Type;
    std::string_view Data;
    std::string_view LastEventId;
};

class IEventStreamHandler {
public:
    virtual ~IEventStreamHandler() = default;
    virtual void OnMessage(const EventStreamMessage& message) = 0;
    // The text after ':' with one leading space dropped.
    virtual void OnComment(std::string_view comment) = 0;
    virtual void OnRetry(std::int64_t milliseconds) { static_cast<void>(milliseconds); }
    // A line or an event grew past the parser's limits; the parser then
    // ignores the rest of the stream until Reset.
    virtual void OnOverflow() {}
};

class EventStreamParser {
public:
    // Beyond these a server's stream costs memory without end.
    static constexpr std::size_t MaxLineBytes = 1 << 20;
    static constexpr std::size_t MaxEventBytes = 8 << 20;

    // `handler` must outlive the parser.
    explicit EventStreamParser(IEventStreamHandler& handler) : _handler(&handler) {}

    // Parses `chunk`, calling the handler for every complete line.
    void Feed(std::string_view chunk);
    // Drops a partial line and event, for a new connection; the last event
    // id is kept.
    void Reset();

    // The id of the last event dispatched (a blank line ends an event); an
    // "id" line of an event not ended yet does not count.
    const std::string& LastEventId() const { return _lastEventId; }
    // The id a new connection carries on from.
    void SetLastEventId(std::string id) {
        _lastEventId = id;
        _lastEventIdBuffer = std::move(id);
    }

private:
    void ProcessLine(std::string_view line);
    void Overflow();
    void Dispatch();

    IEventStreamHandler* _handler;
    std::string _partialLine;
    std::string _data;
    std::string _eventType;
    std::string _lastEventId;
    std::string _lastEventIdBuffer;
    bool _skipLineFeed = false;
    bool _atStreamStart = true;
    bool _overflowed = false;
};

} // namespace Platform

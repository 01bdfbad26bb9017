#pragma once

// A client of one text/event-stream over HttpTransport (which must outlive
// it). Main thread only; every event fires on the main thread. A
// connection is open only when the server answers 200 with the content type
// text/event-stream; anything else, and any failure of the exchange, fires
// Error and then Closed. The server ending the stream fires Closed. The
// source does not reconnect by itself; Open after Closed starts a new
// connection that sends "Last-Event-ID" with the last id received.

#include "Platform/Core/Event.h"
#include "Platform/Net/EventStreamParser.h"
#include "Platform/Net/HttpTransport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class EventSourceState { Initial, Connecting, Open, Closing, Closed };

std::string_view ToString(EventSourceState state);

class EventSource {
public:
    EventSource(HttpTransport& transport, std::string url);
    // Aborts a running connection without firing any event.
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // A header for the next connections (an authenticator's
    // "Authorization"); an existing one of that name is replaced.
    void SetHeader(std::string name, std::string value);

    // Starts a connection. Throws InvalidOperationException unless the
    // source is Initial or Closed.
    void Open();
    // Aborts the connection and fires Closed; nothing when already closed.
    void Close();

    EventSourceState State() const { return _state; }
    bool IsClosed() const { return _state == EventSourceState::Closed; }
    const std::string& Url() const { return _url; }
    const std::string& LastEventId() const { return _lastEventId; }
    // The status the server answered the latest connection with; 0 before
    // an answer (or when the exchange failed before one).
    int LastStatusCode() const { return _lastStatusCode; }
    // The reconnection time the server asked for with "retry", if any.
    std::optional<std::int64_t> RetryMilliseconds() const { return _retryMilliseconds; }

    Event<> Opened;
    Event<> Closed;
    Event<std::string> Error;
    Event<EventStreamMessage> Message;
    Event<std::string> Comment;
    // Old state, new state.
    Event<EventSourceState, EventSourceState> StateChanged;

private:
    class Connection;
    friend class Connection;

    static Task<> Run(std::shared_ptr<Connection> connection, Task<TransportResponse> exchange);
    void SetState(EventSourceState state);
    void Fail(const std::string& error);
    void Finish();

    HttpTransport& _transport;
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::shared_ptr<Connection> _connection;
    EventSourceState _state = EventSourceState::Initial;
    std::string _lastEventId;
    int _lastStatusCode = 0;
    std::optional<std::int64_t> _retryMilliseconds;
};

} // namespace Platform

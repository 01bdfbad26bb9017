/*
 * Runs one event stream at a time and turns its progress into events. Open creates a Connection,
 * which receives the transport's callbacks, feeds the body to its parser and passes the results to
 * the source. Run awaits the end of the exchange at the same time. Whichever notices an end or
 * error first goes through Fail or Finish, and Finish detaches the connection by clearing its
 * Owner. Later callbacks find no owner and do nothing, so a dying connection cannot disturb a new
 * one.
 */
#include "Platform/Net/EventSource.h"

#include "Platform/Async/Forget.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Net/EventStreamParser.h"

#include <cctype>

namespace Platform {

namespace {

// Compares the media type without regard to case and drops parameters: "Text/Event-Stream ;
// charset=utf-8" is cut at the semicolon, loses its trailing space and matches. An empty value
// fails the length test.
bool IsEventStreamContentType(std::string_view contentType) {
    std::string_view mediaType = contentType.substr(0, contentType.find(';'));
    while (!mediaType.empty() && mediaType.back() == ' ') {
        mediaType.remove_suffix(1);
    }
    static constexpr std::string_view Expected = "text/event-stream";
    if (mediaType.size() != Expected.size()) {
        return false;
    }
    for (std::size_t index = 0; index < Expected.size(); ++index) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(mediaType[index])) != Expected[index]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view ToString(EventSourceState state) {
    switch (state) {
    case EventSourceState::Initial:
        return "Initial";
    case EventSourceState::Connecting:
        return "Connecting";
    case EventSourceState::Open:
        return "Open";
    case EventSourceState::Closing:
        return "Closing";
    case EventSourceState::Closed:
        return "Closed";
    }
    return "Unknown";
}

// One connection; outlives its source while the exchange winds down, and
// forwards nothing once detached.
class EventSource::Connection : public ITransportStreamSink, public IEventStreamHandler {
public:
    explicit Connection(EventSource& owner) : Owner(&owner), _parser(*this) {
        // A new parser starts from the id of the earlier connection, so messages without an id of
        // their own still carry it.
        _parser.SetLastEventId(owner._lastEventId);
    }

    void OnResponseStarted(const TransportResponse& head) override {
        if (Owner == nullptr) {
            return;
        }
        // Stored before any event fires, so an Error handler can already read LastStatusCode.
        Owner->_lastStatusCode = head.StatusCode;
        if (head.StatusCode != 200) {
            std::string error =
                "The event stream was answered with status " + std::to_string(head.StatusCode);
            error.append(head.ReasonPhrase.empty() ? "." : " " + head.ReasonPhrase + ".");
            Owner->Fail(error);
            return;
        }
        // A missing header counts as an empty type and is refused like a wrong one.
        std::string_view contentType = head.FindHeader("Content-Type").value_or("");
        if (!IsEventStreamContentType(contentType)) {
            Owner->Fail("The event stream was answered with content type '" + std::string(contentType) +
                        "' instead of text/event-stream.");
            return;
        }
        Owner->SetState(EventSourceState::Open);
        // A StateChanged handler may have closed the source just now, which clears Owner, so it is
        // tested again.
        if (Owner != nullptr) {
            Owner->Opened.Invoke();
        }
    }

    void OnData(std::string_view chunk) override {
        if (Owner != nullptr && Owner->_state == EventSourceState::Open) {
            _parser.Feed(chunk);
            // Handlers run inside Feed and may detach this connection. The id is copied here as
            // well as in OnMessage because an event with an id but no data changes the id without
            // producing a message.
            if (Owner != nullptr) {
                Owner->_lastEventId = _parser.LastEventId();
            }
        }
    }

    void OnMessage(const EventStreamMessage& message) override {
        if (Owner != nullptr && Owner->_state == EventSourceState::Open) {
            // Updated before the event fires, so a handler that reads LastEventId sees the id of
            // the message it is handling.
            Owner->_lastEventId = message.LastEventId;
            Owner->Message.Invoke(message);
        }
    }

    void OnComment(std::string_view comment) override {
        if (Owner != nullptr && Owner->_state == EventSourceState::Open) {
            Owner->Comment.Invoke(std::string(comment));
        }
    }

    void OnOverflow() override {
        if (Owner != nullptr) {
            Owner->Fail("An event stream line or event was longer than the limit of " +
                        std::to_string(EventStreamParser::MaxLineBytes) + " bytes per line and " +
                        std::to_string(EventStreamParser::MaxEventBytes) + " per event.");
        }
    }

    void OnRetry(std::int64_t milliseconds) override {
        if (Owner != nullptr) {
            // Kept when a later connection opens; only another "retry" replaces it.
            Owner->_retryMilliseconds = milliseconds;
        }
    }

    // Null once detached. A plain pointer because the source detaches the connection in its
    // destructor and in Finish, before the pointer could go stale.
    EventSource* Owner;
    CancellationTokenSource Cancellation;

private:
    EventStreamParser _parser;
};

EventSource::EventSource(HttpTransport& transport, std::string url)
    : _transport(transport), _url(std::move(url)) {}

EventSource::~EventSource() {
    if (_connection) {
        // Detached before cancelling, so callbacks set off by the cancellation reach no owner. Run
        // shares the connection and keeps it alive until the exchange ends.
        _connection->Owner = nullptr;
        _connection->Cancellation.Cancel();
    }
}

void EventSource::SetHeader(std::string name, std::string value) {
    for (auto& header : _headers) {
        if (header.first == name) {
            header.second = std::move(value);
            return;
        }
    }
    _headers.emplace_back(std::move(name), std::move(value));
}

void EventSource::Open() {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (_state != EventSourceState::Initial && _state != EventSourceState::Closed) {
        throw InvalidOperationException("The event source is already open.");
    }
    TransportRequest request;
    request.Method = "GET";
    request.Url = _url;
    request.OpenEnded = true;
    // Copied, so a later SetHeader affects only the next Open.
    request.Headers = _headers;
    request.Headers.emplace_back("Accept", "text/event-stream");
    request.Headers.emplace_back("Cache-Control", "no-cache");
    if (!_lastEventId.empty()) {
        request.Headers.emplace_back("Last-Event-ID", _lastEventId);
    }
    _lastStatusCode = 0;
    auto connection = std::make_shared<Connection>(*this);
    // Stored before the state changes, so a StateChanged handler that calls Close finds a
    // connection to cancel. The local pointer stays valid even when Finish empties the member.
    _connection = connection;
    SetState(EventSourceState::Connecting);
    Task<TransportResponse> exchange =
        _transport.Stream(std::move(request), connection, connection->Cancellation.Token());
    Forget(Run(std::move(connection), std::move(exchange)));
}

void EventSource::Close() {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (_state == EventSourceState::Closed || _state == EventSourceState::Initial) {
        return;
    }
    Finish();
}

// Static, holding the connection instead of the source, because the source may be destroyed while
// the exchange is awaited.
Task<> EventSource::Run(std::shared_ptr<Connection> connection, Task<TransportResponse> exchange) {
    std::string error;
    try {
        TransportResponse response = co_await exchange;
        static_cast<void>(response);
    } catch (const OperationCanceledException&) {
        // Whoever cancelled has already detached the connection and dealt with the state, so there
        // is nothing to report.
        co_return;
    } catch (const std::exception& failure) {
        error = ExceptionText(failure);
    }
    // Read only after the await, as Close or a refused answer may have detached the source
    // meanwhile.
    EventSource* owner = connection->Owner;
    if (owner == nullptr) {
        co_return;
    }
    if (!error.empty()) {
        owner->Fail(error);
    } else {
        owner->Finish();
    }
}

void EventSource::SetState(EventSourceState state) {
    // The new state is in place before the event, so handlers that call State() see it. Setting
    // the same state again fires nothing.
    EventSourceState old = std::exchange(_state, state);
    if (old != state) {
        StateChanged.Invoke(old, state);
    }
}

void EventSource::Fail(const std::string& error) {
    Error.Invoke(error);
    // An Error handler may have called Close itself; this keeps Closed from firing a second time.
    if (_state != EventSourceState::Closed) {
        Finish();
    }
}

void EventSource::Finish() {
    // Moved out first, so the source holds no connection by the time handlers run, and the local
    // keeps it alive through the cancellation.
    std::shared_ptr<Connection> connection = std::move(_connection);
    if (connection) {
        connection->Owner = nullptr;
        connection->Cancellation.Cancel();
    }
    SetState(EventSourceState::Closing);
    SetState(EventSourceState::Closed);
    Closed.Invoke();
}

} // namespace Platform

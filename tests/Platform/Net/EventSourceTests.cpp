/*
 * Drives an EventSource over real HTTP against a loopback server and checks the order of its
 * events, its state changes, the headers it sends and the last event id it keeps. A test usually
 * registers a route, starts the server, attaches a recorder before calling Open, and then steps
 * the player loop until a condition holds. The recorder turns callbacks into text, so a whole
 * exchange can be compared as one list. Streams that are held wait at the server's gate, which
 * lets a test look at an open connection before the server ends it.
 */
#include "LoopbackServer.h"
#include "Platform/Net/EventSource.h"
#include "Platform/Net/HttpTransport.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::EventSource;
using Platform::EventSourceState;
using Testing::LoopbackServer;

// Everything a source reports, as one text per event, in order.
class SourceRecorder {
public:
    // The handlers capture `this`, so a recorder must stay at its address for as long as the
    // source can call it. The tests declare it after the source, so it is destroyed first.
    explicit SourceRecorder(EventSource& source) {
        _connections.push_back(source.Opened.Add([this] { Seen.push_back("open"); }));
        _connections.push_back(source.Closed.Add([this] { Seen.push_back("close"); }));
        _connections.push_back(
            source.Error.Add([this](const std::string& error) { Seen.push_back("error " + error); }));
        // The first word is the recorder's own tag and the second is the event's type, so an
        // untyped event without an id reads "message message [first] id=".
        _connections.push_back(source.Message.Add([this](const Platform::EventStreamMessage& message) {
            Seen.push_back("message " + std::string(message.Type) + " [" + std::string(message.Data) +
                           "] id=" + std::string(message.LastEventId));
        }));
        _connections.push_back(
            source.Comment.Add([this](const std::string& comment) { Seen.push_back("comment " + comment); }));
        // Only the new state is kept. States go to their own list, so their order relative to the
        // entries in Seen is not recorded.
        _connections.push_back(source.StateChanged.Add([this](EventSourceState, EventSourceState state) {
            States.push_back(std::string(Platform::ToString(state)));
        }));
    }

    // Matches a whole entry, not a part of one.
    bool Has(const std::string& entry) const {
        return std::find(Seen.begin(), Seen.end(), entry) != Seen.end();
    }

    std::vector<std::string> Seen;
    std::vector<std::string> States;

private:
    // Declared after both lists, so the connections are destroyed before the lists their handlers
    // write to.
    std::vector<Platform::EventConnection> _connections;
};

class EventSourceTests : public Testing::PlayerLoopFixture {
protected:
    // A stream of `pieces` (one chunk each), then held open until a gate
    // opens when `hold` is set, then ended by the server.
    void ServeStream(const std::string& path, std::vector<std::string> pieces, bool hold,
                     std::string contentType = "text/event-stream", int status = 200) {
        // The handler runs on a server thread after this method has returned, so it holds copies
        // of the arguments. The route can answer several connections, each with the full stream
        // from its start.
        _server.Server().Get(path, [this, pieces, hold, contentType, status](const httplib::Request&,
                                                                             httplib::Response& response) {
            response.status = status;
            response.set_chunked_content_provider(
                contentType, [this, pieces, hold](std::size_t offset, httplib::DataSink& sink) {
                    // Everything is written in the call for offset 0. With no pieces and `hold`
                    // set, the client gets the headers and then nothing until the gate opens.
                    if (offset == 0) {
                        for (const std::string& piece : pieces) {
                            sink.write(piece.data(), piece.size());
                        }
                        if (hold) {
                            // Blocks the server's thread with the pieces already written, so the
                            // client can handle them while the response is still unfinished.
                            _server.WaitAtGate();
                        }
                        // Ends the chunked body properly, so the client sees a completed response
                        // and not a broken connection.
                        sink.done();
                    }
                    return true;
                });
        });
    }

    // A fixture member outlives the transport and source that are local to a test body.
    LoopbackServer _server;
};

TEST_F(EventSourceTests, DeliversMessagesCommentsAndIdsThenCloseWhenServerEnds) {
    // The pieces cut across events on purpose: the chat event starts in the second piece and ends
    // in the third, and the fourth ends its lines with CRLF and carries a comment right after the
    // event.
    ServeStream("/events",
                {": welcome\n\n", "id: 5\nevent: chat\ndata: line one\n", "data: line two\n\n",
                 "data: {\"id\":6}\r\n\r\n:ping\n", "data: no id change\n\n"},
                true);
    _server.Start();
    Platform::HttpTransport transport;
    EventSource source(transport, _server.BaseUrl() + "/events");
    source.SetHeader("Authorization", "Bearer T");
    SourceRecorder recorder(source);

    source.Open();
    // Six entries are "open", two comments and three messages. The gate is still shut, so "close"
    // cannot be among them and the state check below does not race with the server's end.
    ASSERT_TRUE(StepUntil([&] { return recorder.Seen.size() >= 6; }, 5'000'000));
    EXPECT_EQ(source.State(), EventSourceState::Open);
    _server.OpenGate();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 5'000'000));

    // Id 5 carries over to the later events, which have no id line. The "id" inside the JSON is
    // plain data and changes nothing.
    EXPECT_EQ(recorder.Seen, (std::vector<std::string>{
                                 "open",
                                 "comment welcome",
                                 "message chat [line one\nline two] id=5",
                                 "message message [{\"id\":6}] id=5",
                                 "comment ping",
                                 "message message [no id change] id=5",
                                 "close",
                             }));
    EXPECT_EQ(recorder.States, (std::vector<std::string>{"Connecting", "Open", "Closing", "Closed"}));
    Testing::RecordedRequest request = _server.Requests().front();
    EXPECT_EQ(request.Header("Authorization"), "Bearer T");
    EXPECT_EQ(request.Header("Accept"), "text/event-stream");
    // With no id known yet, the header is left out altogether, not sent empty.
    EXPECT_FALSE(request.HasHeader("Last-Event-ID"));
    EXPECT_EQ(source.LastEventId(), "5");
}

TEST_F(EventSourceTests, ReopeningSendsOnlyTheIdOfAnEventThatEnded) {
    // The second event's id arrives, but the connection ends before its
    // blank line: that event was never dispatched.
    ServeStream("/events", {"id: 41\ndata: a\n\n", "id: 42\ndata: b\n"}, false);
    _server.Start();
    Platform::HttpTransport transport;
    EventSource source(transport, _server.BaseUrl() + "/events");
    SourceRecorder recorder(source);

    source.Open();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 5'000'000));
    EXPECT_EQ(source.LastEventId(), "41");
    source.Open();
    // The request count ties this close to the second connection and not to the first.
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed() && _server.RequestCount() == 2; }, 5'000'000));
    EXPECT_EQ(_server.Requests()[1].Header("Last-Event-ID"), "41");
}

TEST_F(EventSourceTests, ConnectionWithoutIdsKeepsTheLastEventIdForTheNext) {
    int served = 0;
    _server.Server().Get("/events", [&served](const httplib::Request&, httplib::Response& response) {
        // Only the first request gets an id. The second and third answers carry none, so the third
        // request can send 7 only if the second connection left the stored id alone.
        response.set_content(served++ == 0 ? "id: 7\ndata: a\n\n" : ": keep-alive\ndata: b\n\n",
                             "text/event-stream");
    });
    _server.Start();
    Platform::HttpTransport transport;
    EventSource source(transport, _server.BaseUrl() + "/events");
    // Request 1 has nothing to resume from; requests 2 and 3 are the ones checked below.
    for (int connection = 0; connection < 3; ++connection) {
        source.Open();
        ASSERT_TRUE(StepUntil(
            [&] {
                return source.IsClosed() &&
                       _server.RequestCount() == static_cast<std::size_t>(connection + 1);
            },
            5'000'000));
    }
    EXPECT_EQ(_server.Requests()[1].Header("Last-Event-ID"), "7");
    EXPECT_EQ(_server.Requests()[2].Header("Last-Event-ID"), "7");
}

TEST_F(EventSourceTests, ReopeningSendsTheLastEventId) {
    // No blank line follows the retry line, yet its value is expected to be 2500: retry applies as
    // soon as its line ends, unlike an id, which waits for its event to end.
    ServeStream("/events", {"id: 41\ndata: a\n\n", "retry: 2500\n"}, false);
    _server.Start();
    Platform::HttpTransport transport;
    EventSource source(transport, _server.BaseUrl() + "/events");
    SourceRecorder recorder(source);

    source.Open();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 5'000'000));
    source.Open();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed() && _server.RequestCount() == 2; }, 5'000'000));

    EXPECT_FALSE(_server.Requests()[0].HasHeader("Last-Event-ID"));
    EXPECT_EQ(_server.Requests()[1].Header("Last-Event-ID"), "41");
    EXPECT_EQ(source.RetryMilliseconds(), 2500);
    // The first Open is an allowed reopening of a closed source. The second one throws, because
    // the source is no longer closed.
    EXPECT_THROW(
        {
            source.Open();
            source.Open();
        },
        Platform::InvalidOperationException);
}

TEST_F(EventSourceTests, RefusesWrongStatusOrContentTypeWithErrorThenClose) {
    struct Case {
        std::string Path;
        std::string ContentType;
        int Status;
        std::string Error;
    };
    // An empty Error means the stream is accepted. "/denied" has the right content type, so its
    // status alone refuses it, and "/charset" shows that letter case and parameters of the content
    // type do not matter.
    const std::vector<Case> cases = {
        {"/json", "application/json", 200,
         "error The event stream was answered with content type 'application/json' instead of "
         "text/event-stream."},
        {"/denied", "text/event-stream", 401,
         "error The event stream was answered with status 401 Unauthorized."},
        {"/charset", "Text/Event-Stream; charset=utf-8", 200, ""},
    };
    for (const Case& testCase : cases) {
        ServeStream(testCase.Path, {"data: should not be seen\n\n"}, false, testCase.ContentType,
                    testCase.Status);
    }
    _server.Start();
    Platform::HttpTransport transport;
    for (const Case& testCase : cases) {
        EventSource source(transport, _server.BaseUrl() + testCase.Path);
        SourceRecorder recorder(source);
        source.Open();
        ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 5'000'000)) << testCase.Path;
        if (testCase.Error.empty()) {
            EXPECT_EQ(recorder.Seen, (std::vector<std::string>{
                                         "open", "message message [should not be seen] id=", "close"}));
        } else {
            // A refused stream never reports "open", and its body is not delivered.
            EXPECT_EQ(recorder.Seen, (std::vector<std::string>{testCase.Error, "close"})) << testCase.Path;
        }
    }
}

TEST_F(EventSourceTests, FailureToConnectIsErrorThenClose) {
    int port = 0;
    {
        // Starting a server and letting it go out of scope yields a port that was valid a moment
        // ago but has no listener now.
        LoopbackServer closed;
        closed.Start();
        port = closed.Port();
    }
    Platform::HttpTransport transport;
    EventSource source(transport, "http://127.0.0.1:" + std::to_string(port) + "/events");
    SourceRecorder recorder(source);
    source.Open();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 5'000'000));
    // The error text is the exception's type name followed by its message. No "open" comes before
    // it.
    EXPECT_EQ(recorder.Seen,
              (std::vector<std::string>{"error TransportException: Couldn't connect to server", "close"}));
}

TEST_F(EventSourceTests, CloseByClientFiresCloseOnlyAndStopsDelivery) {
    ServeStream("/events", {"data: first\n\n"}, true);
    _server.Start();
    Platform::HttpTransport transport;
    EventSource source(transport, _server.BaseUrl() + "/events");
    SourceRecorder recorder(source);

    source.Open();
    ASSERT_TRUE(StepUntil([&] { return recorder.Has("message message [first] id="); }, 5'000'000));
    source.Close();
    // Releases the server thread waiting at the gate, now that the client has closed.
    _server.OpenGate();
    // Gives late events a chance to arrive; without these steps the check that nothing follows
    // "close" would prove little.
    Step(30);

    EXPECT_EQ(recorder.Seen, (std::vector<std::string>{"open", "message message [first] id=", "close"}));
    EXPECT_TRUE(source.IsClosed());
}

TEST_F(EventSourceTests, OpensOnTheHeadersAloneBeforeTheServerSendsAnything) {
    // With no pieces, the response headers are all the client has to go on.
    ServeStream("/events", {}, true);
    _server.Start();
    Platform::HttpTransport transport;
    EventSource source(transport, _server.BaseUrl() + "/events");
    SourceRecorder recorder(source);

    source.Open();
    ASSERT_TRUE(StepUntil([&] { return source.State() == EventSourceState::Open; }, 5'000'000));
    EXPECT_EQ(recorder.Seen, std::vector<std::string>{"open"});

    _server.OpenGate();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 5'000'000));
    EXPECT_EQ(recorder.Seen, (std::vector<std::string>{"open", "close"}));
}

} // namespace

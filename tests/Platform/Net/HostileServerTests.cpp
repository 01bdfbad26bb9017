// Servers on loopback that misbehave on purpose: each exchange must end,
// within its limits, with a clear failure, and memory must stay bounded.

#include "LoopbackServer.h"
#include "Platform/Net/EventSource.h"
#include "Platform/Net/EventStreamParser.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Net/TransportException.h"
#include "Support/PlayerLoopFixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Platform::HttpTransport;
using Platform::Task;
using Platform::TransportException;
using Platform::TransportRequest;
using Platform::TransportResponse;
using Testing::LoopbackServer;

// A bare TCP server that answers one connection with `reply`, one byte at a
// time with `pause` between bytes, until the client goes away or the reply
// ends. Bounded: it never sends more than the reply.
class TricklingServer {
public:
    // Socket setup is done here and not on the thread, so a client can connect as soon as the
    // constructor returns. The address leaves the port at 0, which lets the system pick a free
    // one.
    TricklingServer(std::string reply, std::chrono::milliseconds pause) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // Reads back the port the system chose, for BaseUrl.
        socklen_t length = sizeof(address);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_listener, 1);
        // The thread owns the reply but uses the object through `this`, so the server must not
        // move while it runs.
        _thread = std::thread([this, reply = std::move(reply), pause] {
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            for (char byte : reply) {
                // MSG_NOSIGNAL turns a write to a closed connection into a failed send; otherwise
                // SIGPIPE would end the whole test process.
                if (_stop || ::send(connection, &byte, 1, MSG_NOSIGNAL) != 1) {
                    break;
                }
                // Counts bytes handed to the socket, which may be more than the client has read.
                ++Sent;
                std::this_thread::sleep_for(pause);
            }
            ::close(connection);
        });
    }
    // The order matters: the flag stops the sending loop, the shutdown wakes a thread still
    // blocked in accept, and only then can the join return. Destroying a thread that was not
    // joined would terminate the process.
    ~TricklingServer() {
        _stop = true;
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        _thread.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // Atomic because the server thread counts while the test reads.
    std::atomic<std::size_t> Sent = 0;

private:
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

class HostileServerTests : public Testing::PlayerLoopFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    template <class T> void Finish(const Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 50'000'000)) << "exchange never ended";
    }
    // Result rethrows the task's failure, whose text is returned. A task that succeeded gives a
    // fixed text that matches none of the expected messages, and other exception types pass
    // through to the test.
    static std::string FailureText(const Task<TransportResponse>& task) {
        try {
            task.Result();
        } catch (const TransportException& failure) {
            return failure.what();
        }
        return "no TransportException";
    }
};

TEST_F(HostileServerTests, HeadersTrickledAByteAtATimeEndWithinTheirTimeout) {
    // Fast enough for the low-speed check, far too slow to ever finish.
    std::string reply = "HTTP/1.1 200 OK\r\nX-Slow: ";
    // The reply never contains the blank line that ends the headers. It has 25 + 400 = 425 bytes,
    // which at 20 ms each take at least 8.5 s, far beyond the timeout of 1 s set below.
    reply.append(400, 'a');
    TricklingServer server(reply, std::chrono::milliseconds(20));
    Platform::TransportOptions options;
    options.HeadersTimeoutMilliseconds = 1'000;
    HttpTransport transport(options);
    TransportRequest request;
    request.Url = server.BaseUrl() + "/";

    Task<TransportResponse> task = transport.Send(request);
    Finish(task);
    EXPECT_EQ(FailureText(task), "No complete response headers within 1000 ms.");
    // At most about 50 of the 425 bytes fit into one second, so reaching the full size would mean
    // the timeout did not work.
    EXPECT_LT(server.Sent.load(), reply.size()) << "given up before the server was done";
}

TEST_F(HostileServerTests, EndlessBodyIsCutAtTheBufferLimit) {
    // Declared before the server, so it is still alive while the server is being destroyed, as the
    // handler holds a reference to it.
    std::atomic<std::size_t> served = 0;
    LoopbackServer server;
    server.Server().Get("/endless", [&served](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "application/json", [&served](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, '[');
                // Bounded even if the client never stopped: 256 MiB.
                if (served.load() > (256U << 20) || !sink.write(chunk.data(), chunk.size())) {
                    sink.done();
                    return false;
                }
                // Counted only after the sink took the chunk.
                served += chunk.size();
                return true;
            });
    });
    server.Start();
    HttpTransport transport;
    TransportRequest request;
    request.Url = server.BaseUrl() + "/endless";
    // 8 << 20 is 8388608, the number expected in the failure text.
    request.MaxBufferedBytes = 8U << 20;

    Task<TransportResponse> task = transport.Send(request);
    Finish(task);
    EXPECT_EQ(FailureText(task), "The response content is larger than the limit of 8388608 bytes.");
    // Well above the 8 MiB limit, because the server may have written data that sits in socket
    // buffers and was never read by the client.
    EXPECT_LT(served.load(), 64U << 20);
}

TEST_F(HostileServerTests, RedirectsOutOfHttpAndRedirectLoopsAreRefused) {
    LoopbackServer server;
    server.Server().Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("ftp://127.0.0.1/file");
    });
    server.Server().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });
    server.Server().Get("/loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/loop");
    });
    server.Start();
    HttpTransport transport;
    // The first two paths redirect to other schemes and the third redirects to itself; all of them
    // must end as a failed task and not as a response.
    for (const char* path : {"/to-ftp", "/to-file", "/loop"}) {
        TransportRequest request;
        request.Url = server.BaseUrl() + path;
        Task<TransportResponse> task = transport.Send(request);
        Finish(task);
        EXPECT_TRUE(task.IsFaulted()) << path;
    }
    // One request each for the first two paths, and up to eleven for "/loop": the first and ten
    // repeats.
    EXPECT_LE(server.RequestCount(), 2U + 11U) << "a loop ends after the redirect limit";
}

TEST_F(HostileServerTests, EventStreamLineWithoutEndDropsTheConnection) {
    std::atomic<std::size_t> served = 0;
    std::atomic<bool> stopped = false;
    LoopbackServer server;
    server.Server().Get("/events", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/event-stream", [&](std::size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            // The field name is written once, before the first chunk is counted; all later chunks
            // extend the same line.
            if (served.load() == 0) {
                sink.write("data: ", 6);
            }
            // 100 MB of one line, unless the client hangs up first.
            if (served.load() >= 100'000'000U || !sink.write(chunk.data(), chunk.size())) {
                stopped = true;
                sink.done();
                return false;
            }
            served += chunk.size();
            return true;
        });
    });
    server.Start();
    HttpTransport transport;
    Platform::EventSource source(transport, server.BaseUrl() + "/events");
    std::vector<std::string> errors;
    int messages = 0;
    Platform::EventConnection onError =
        source.Error.Add([&](const std::string& error) { errors.push_back(error); });
    Platform::EventConnection onMessage =
        source.Message.Add([&](const Platform::EventStreamMessage&) { ++messages; });

    source.Open();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 50'000'000));
    // Exactly one error, although data kept arriving when the limit was passed.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("longer than the limit"), std::string::npos) << errors[0];
    EXPECT_EQ(messages, 0);
    // The source can be closed before the server notices. Once `stopped` is set, the count no
    // longer grows, so the check below sees its final value.
    ASSERT_TRUE(StepUntil([&] { return stopped.load(); }, 50'000'000));
    EXPECT_LT(served.load(), 100'000'000U) << "the client hung up long before the line ended";
}

TEST_F(HostileServerTests, EventStreamAnsweredWithAnotherContentTypeIsNotOpened) {
    LoopbackServer server;
    // The body is a well-formed event, so the content type is the only reason to refuse it.
    server.Server().Get("/events", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("data: hello\n\n", "text/html");
    });
    server.Start();
    HttpTransport transport;
    Platform::EventSource source(transport, server.BaseUrl() + "/events");
    int opened = 0;
    int messages = 0;
    Platform::EventConnection onOpen = source.Opened.Add([&] { ++opened; });
    Platform::EventConnection onMessage =
        source.Message.Add([&](const Platform::EventStreamMessage&) { ++messages; });
    source.Open();
    ASSERT_TRUE(StepUntil([&] { return source.IsClosed(); }, 50'000'000));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(messages, 0);
}

TEST(EventStreamParserLimits, LinesAndEventsPastTheLimitsStopTheParser) {
    // OnRetry is not overridden, so the interface's own version is used.
    struct Recorder : Platform::IEventStreamHandler {
        void OnMessage(const Platform::EventStreamMessage&) override { ++Messages; }
        void OnComment(std::string_view) override {}
        void OnOverflow() override { ++Overflows; }
        int Messages = 0;
        int Overflows = 0;
    };
    // One byte over the limit even before "data: " is put in front.
    const std::string longLine(Platform::EventStreamParser::MaxLineBytes + 1, 'x');
    std::string manyLines;
    const std::string line = "data: " + std::string(60'000, 'y') + "\n";
    // Each line has 6 + 60000 + 1 = 60007 bytes, and the loop ends only when the text exceeds the
    // event limit by more than one such line. The case tests the event limit only while a single
    // line stays within MaxLineBytes.
    while (manyLines.size() <= Platform::EventStreamParser::MaxEventBytes + line.size()) {
        manyLines += line;
    }
    struct Case {
        const char* Name;
        std::string Stream;
        int Overflows;
    };
    // "data: " takes 6 bytes, so the first case has a line of exactly MaxLineBytes, not counting
    // its line end. The second never ends its line, so the overflow has to be noticed while the
    // line is still growing.
    const std::vector<Case> cases{
        {"a line at the limit",
         "data: " + std::string(Platform::EventStreamParser::MaxLineBytes - 6, 'x') + "\n\n", 0},
        {"one line past the limit", "data: " + longLine, 1},
        {"an event of many lines past the limit", manyLines + "\n", 1},
    };
    for (const Case& testCase : cases) {
        Recorder recorder;
        Platform::EventStreamParser parser(recorder);
        // In chunks, as a connection delivers it.
        for (std::size_t offset = 0; offset < testCase.Stream.size(); offset += 16 * 1024) {
            parser.Feed(std::string_view(testCase.Stream).substr(offset, 16 * 1024));
        }
        // An overflow is reported once, even though feeding goes on after it.
        EXPECT_EQ(recorder.Overflows, testCase.Overflows) << testCase.Name;
        EXPECT_EQ(recorder.Messages, testCase.Overflows == 0 ? 1 : 0) << testCase.Name;
        parser.Feed("data: after\n\n");
        // A parser that overflowed ignores even a valid event, while the one at the limit goes on
        // to its second message.
        EXPECT_EQ(recorder.Messages, testCase.Overflows == 0 ? 2 : 0) << testCase.Name << ": ignored after";
    }
}

} // namespace

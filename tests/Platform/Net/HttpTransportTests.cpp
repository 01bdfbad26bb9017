#include "LoopbackServer.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Net/TransportException.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "TestCertificate.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::HttpTransport;
using Platform::Task;
using Platform::TransportException;
using Platform::TransportRequest;
using Platform::TransportResponse;
using Testing::LoopbackServer;

TransportRequest GetRequest(std::string url, std::size_t limit = 0) {
    TransportRequest request;
    request.Url = std::move(url);
    request.MaxBufferedBytes = limit;
    return request;
}

Platform::TransportOptions TrustOnly(const std::filesystem::path& authority) {
    Platform::TransportOptions options;
    options.CaBundlePath = authority.string();
    return options;
}

class HttpTransportTests : public Testing::PlayerLoopFixture {
protected:
    // Steps frames until `task` is done; fails the test when it never ends.
    template <class T> void Finish(const Task<T>& task, int maxFrames = 5'000'000) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, maxFrames)) << "exchange never ended";
    }

    std::string FailureText(const Task<TransportResponse>& task) {
        try {
            task.Result();
        } catch (const TransportException& failure) {
            return failure.what();
        }
        return "no TransportException";
    }
};

TEST_F(HttpTransportTests, SendsMethodHeadersInOrderAndBodyAndReadsTheReply) {
    LoopbackServer server;
    auto reply = [](const httplib::Request&, httplib::Response& response) {
        response.status = 201;
        response.set_header("X-Reply", "yes");
        response.set_content("{\"ok\":true}", "application/json");
    };
    server.Server().Get("/echo", reply);
    server.Server().Post("/echo", reply);
    server.Server().Put("/echo", reply);
    server.Start();
    HttpTransport transport;

    struct Case {
        std::string Method;
        std::string Body;
        std::string ExpectedBody;
        std::string ExpectedLength;
    };
    const std::vector<Case> cases = {
        {"GET", "ignored", "", ""},
        {"POST", "", "", "0"},
        {"POST", "{\"text\":\"h\xC3\xA9\"}", "{\"text\":\"h\xC3\xA9\"}", "14"},
        {"PUT", "{\"a\":1}", "{\"a\":1}", "7"},
        // A reused handle carries nothing of the PUT before.
        {"GET", "", "", ""},
    };
    for (const Case& testCase : cases) {
        TransportRequest request;
        request.Method = testCase.Method;
        request.Url = server.BaseUrl() + "/echo?limit=15&cursor=57";
        request.Headers = {{"X-First", "1"}, {"Content-Type", "application/json"}, {"X-Last", "3"}};
        request.Body = testCase.Body;
        Task<TransportResponse> task = transport.Send(request);
        Finish(task);

        const TransportResponse& response = task.Result();
        EXPECT_EQ(response.StatusCode, 201);
        EXPECT_EQ(response.ReasonPhrase, "Created");
        EXPECT_EQ(response.Body, "{\"ok\":true}");
        EXPECT_EQ(response.FindHeader("x-reply").value_or(""), "yes");

        Testing::RecordedRequest recorded = server.Requests().back();
        EXPECT_EQ(recorded.Method, testCase.Method);
        EXPECT_EQ(recorded.Target, "/echo?limit=15&cursor=57");
        EXPECT_EQ(recorded.Body, testCase.ExpectedBody) << testCase.Method;
        EXPECT_EQ(recorded.Header("Content-Length"), testCase.ExpectedLength) << testCase.Method;
        EXPECT_EQ(recorded.Header("X-First"), "1");
        EXPECT_EQ(recorded.Header("X-Last"), "3");
        EXPECT_FALSE(recorded.HasHeader("Expect"));
    }
}

TEST_F(HttpTransportTests, RefusesHeadersThatCouldInjectOthers) {
    LoopbackServer server;
    server.Start();
    HttpTransport transport;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Authorization", "Bearer T\r\nX-Injected: 1"},
        {"Authorization", "Bearer T\nX-Injected: 1"},
        {"Authorization", std::string("Bearer T\0X", 10)},
        {"X-Bad\r\nX-Injected", "1"},
        {"X-Bad:", "1"},
        {"", "1"},
    };
    for (const auto& header : cases) {
        TransportRequest request = GetRequest(server.BaseUrl() + "/");
        request.Headers = {header};
        Task<TransportResponse> task = transport.Send(request);
        ASSERT_TRUE(task.IsFaulted()) << header.first;
        EXPECT_THROW(task.Result(), Platform::ArgumentException);
    }
    EXPECT_EQ(server.RequestCount(), 0U);
}

TEST_F(HttpTransportTests, ReturnsErrorStatusesWithTheirReasonPhrase) {
    LoopbackServer server;
    server.Server().Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content("problem", "text/plain");
    });
    server.Start();
    HttpTransport transport;
    const std::vector<std::pair<int, std::string>> cases = {
        {401, "Unauthorized"}, {404, "Not Found"}, {500, "Internal Server Error"}, {304, "Not Modified"}};
    for (const auto& [status, reason] : cases) {
        Task<TransportResponse> task =
            transport.Send(GetRequest(server.BaseUrl() + "/status/" + std::to_string(status)));
        Finish(task);
        EXPECT_EQ(task.Result().StatusCode, status);
        EXPECT_EQ(task.Result().ReasonPhrase, reason);
    }
}

TEST_F(HttpTransportTests, RefusedPortFailsWithTransportException) {
    int port = 0;
    {
        LoopbackServer closed;
        closed.Start();
        port = closed.Port();
    }
    HttpTransport transport;
    Task<TransportResponse> task =
        transport.Send(GetRequest("http://127.0.0.1:" + std::to_string(port) + "/"));
    Finish(task);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(FailureText(task), "Couldn't connect to server");
}

TEST_F(HttpTransportTests, BufferLimitRefusesLargerBodies) {
    constexpr std::size_t Limit = 8 * 1024 * 1024;
    LoopbackServer server;
    server.Server().Get("/size/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
    });
    server.Start();
    HttpTransport transport;

    Task<TransportResponse> atLimit =
        transport.Send(GetRequest(server.BaseUrl() + "/size/" + std::to_string(Limit), Limit));
    Task<TransportResponse> overLimit =
        transport.Send(GetRequest(server.BaseUrl() + "/size/" + std::to_string(Limit + 1), Limit));
    Finish(atLimit);
    Finish(overLimit);

    EXPECT_EQ(atLimit.Result().Body.size(), Limit);
    EXPECT_EQ(FailureText(overLimit), "The response content is larger than the limit of 8388608 bytes.");
}

TEST_F(HttpTransportTests, CancellingInFlightCancelsTheTask) {
    LoopbackServer server;
    server.Server().Get("/slow", [&server](const httplib::Request&, httplib::Response& response) {
        server.WaitAtGate();
        response.set_content("late", "text/plain");
    });
    server.Start();
    HttpTransport transport;
    Platform::CancellationTokenSource cancellation;

    Task<TransportResponse> task =
        transport.Send(GetRequest(server.BaseUrl() + "/slow"), cancellation.Token());
    ASSERT_TRUE(StepUntil([&] { return server.WaitingAtGate() == 1; }, 5'000'000));
    EXPECT_FALSE(task.IsCompleted());
    cancellation.Cancel();
    Finish(task);
    EXPECT_TRUE(task.IsCanceled());

    Platform::CancellationTokenSource already;
    already.Cancel();
    EXPECT_TRUE(transport.Send(GetRequest(server.BaseUrl() + "/slow"), already.Token()).IsCanceled());
}

// A lane of two: the third and fourth wait in the transport and go out, in
// order, as slots come free; one cancelled while waiting ends at the next
// frame without reaching the server, and its slot goes to the one after it.
TEST_F(HttpTransportTests, LaneKeepsItsLimitStartsWaitersInOrderAndDropsCancelledOnes) {
    LoopbackServer server;
    server.Server().Get(R"(/gated/(\d+))", [&server](const httplib::Request&, httplib::Response& response) {
        server.WaitAtGate();
        response.set_content("done", "text/plain");
    });
    server.Start();
    HttpTransport transport;
    auto lane = std::make_shared<Platform::TransportLane>(2);
    Platform::CancellationTokenSource cancellation;
    std::vector<std::shared_ptr<std::atomic<bool>>> started;
    std::vector<Task<TransportResponse>> tasks;
    for (int index = 0; index < 5; ++index) {
        TransportRequest request = GetRequest(server.BaseUrl() + "/gated/" + std::to_string(index));
        request.Lane = lane;
        request.Started = started.emplace_back(std::make_shared<std::atomic<bool>>(false));
        tasks.push_back(transport.Send(std::move(request),
                                       index == 2 ? cancellation.Token() : Platform::CancellationToken()));
    }
    ASSERT_TRUE(StepUntil([&] { return server.WaitingAtGate() == 2; }, 5'000'000));
    Step(100);
    EXPECT_EQ(server.RequestCount(), 2U);

    cancellation.Cancel();
    Step();
    EXPECT_TRUE(tasks[2].IsCanceled());
    EXPECT_FALSE(started[2]->load());

    server.OpenGate();
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 3; }, 5'000'000));
    server.OpenGates();
    for (int index : {0, 1, 3, 4}) {
        Finish(tasks[static_cast<std::size_t>(index)]);
        EXPECT_EQ(tasks[static_cast<std::size_t>(index)].Result().Body, "done");
        EXPECT_TRUE(started[static_cast<std::size_t>(index)]->load());
    }
    std::vector<std::string> paths;
    for (const auto& request : server.Requests()) {
        paths.push_back(request.Target);
    }
    EXPECT_EQ(paths.size(), 4U);
    EXPECT_EQ(paths[2], "/gated/3");
    EXPECT_EQ(paths[3], "/gated/4");
}

TEST_F(HttpTransportTests, StalledServerIsAbandonedByTheLowSpeedLimit) {
    LoopbackServer server;
    server.Server().Get("/stall", [&server](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [&server](std::size_t, httplib::DataSink& sink) {
            sink.write("x", 1);
            server.WaitAtGate();
            sink.done();
            return true;
        });
    });
    server.Start();
    Platform::TransportOptions options;
    options.LowSpeedLimitBytesPerSecond = 1;
    options.LowSpeedTimeSeconds = 1;
    HttpTransport transport(options);

    Task<TransportResponse> task = transport.Send(GetRequest(server.BaseUrl() + "/stall"));
    // curl measures the stall in real seconds: frames pass until it gives up.
    Finish(task, 50'000'000);
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
    } catch (const TransportException& failure) {
        EXPECT_EQ(failure.Code(), 28) << failure.what();
    }
}

TEST_F(HttpTransportTests, FollowsHttpRedirectsButRefusesOtherSchemes) {
    LoopbackServer server;
    server.Server().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/target");
    });
    server.Server().Get("/target", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("arrived", "text/plain");
    });
    server.Server().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });
    server.Start();
    HttpTransport transport;

    Task<TransportResponse> followed = transport.Send(GetRequest(server.BaseUrl() + "/moved"));
    Task<TransportResponse> refused = transport.Send(GetRequest(server.BaseUrl() + "/to-file"));
    Task<TransportResponse> direct = transport.Send(GetRequest("file:///etc/passwd"));
    Finish(followed);
    Finish(refused);
    Finish(direct);

    EXPECT_EQ(followed.Result().StatusCode, 200);
    EXPECT_EQ(followed.Result().Body, "arrived");
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_TRUE(direct.IsFaulted());
}

TEST_F(HttpTransportTests, TlsTrustsOnlyTheGivenAuthority) {
    Testing::TempDir folder;
    Testing::TestCertificate certificate = Testing::TestCertificate::Create(folder.Path());
    LoopbackServer server(certificate.CertificatePath, certificate.KeyPath);
    server.Server().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    server.Start();

    HttpTransport trusting(TrustOnly(certificate.CertificatePath));
    HttpTransport systemTrust;
    Task<TransportResponse> trusted = trusting.Send(GetRequest(server.BaseUrl() + "/secure"));
    Task<TransportResponse> untrusted = systemTrust.Send(GetRequest(server.BaseUrl() + "/secure"));
    Finish(trusted);
    Finish(untrusted);

    EXPECT_EQ(trusted.Result().Body, "secret");
    ASSERT_TRUE(untrusted.IsFaulted());
    try {
        untrusted.Result();
    } catch (const TransportException& failure) {
        EXPECT_EQ(failure.Code(), 60) << failure.what();
    }
}

class ChunkRecorder : public Platform::ITransportStreamSink {
public:
    void OnResponseStarted(const TransportResponse& head) override {
        Status = head.StatusCode;
        ContentType = std::string(head.FindHeader("Content-Type").value_or(""));
        Events.push_back("head");
    }
    void OnData(std::string_view chunk) override {
        Body.append(chunk);
        Events.push_back("data");
    }

    int Status = 0;
    std::string ContentType;
    std::string Body;
    std::vector<std::string> Events;
};

// Awaits `exchange` and notes what the sink had when the awaiter resumed.
Task<> AwaitStream(Task<TransportResponse> exchange, std::shared_ptr<ChunkRecorder> sink,
                   std::string* bodyAtResume) {
    TransportResponse response = co_await exchange;
    static_cast<void>(response);
    *bodyAtResume = sink->Body;
}

TEST_F(HttpTransportTests, StreamDeliversHeadThenChunksBeforeCompleting) {
    LoopbackServer server;
    server.Server().Get("/chunks", [&server](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain",
                                              [&server](std::size_t offset, httplib::DataSink& sink) {
                                                  if (offset == 0) {
                                                      sink.write("first,", 6);
                                                      server.WaitAtGate();
                                                      sink.write("second", 6);
                                                      sink.done();
                                                  }
                                                  return true;
                                              });
    });
    server.Start();
    HttpTransport transport;
    auto sink = std::make_shared<ChunkRecorder>();

    Task<TransportResponse> task = transport.Stream(GetRequest(server.BaseUrl() + "/chunks"), sink);
    std::string bodyAtResume = "not resumed";
    Task<> awaiter = AwaitStream(task, sink, &bodyAtResume);
    ASSERT_TRUE(StepUntil([&] { return sink->Body == "first,"; }, 5'000'000));
    EXPECT_FALSE(task.IsCompleted());
    server.OpenGate();
    Finish(awaiter);

    EXPECT_EQ(bodyAtResume, "first,second");

    EXPECT_EQ(sink->Status, 200);
    EXPECT_EQ(sink->ContentType, "text/plain");
    EXPECT_EQ(sink->Body, "first,second");
    EXPECT_EQ(sink->Events.front(), "head");
    EXPECT_TRUE(task.Result().Body.empty());
}

TEST_F(HttpTransportTests, StreamReportsTheFinalHeadBeforeAnyBodyByte) {
    LoopbackServer server;
    // Headers, then silence until the test opens the gate.
    auto silent = [&server](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/event-stream",
                                              [&server](std::size_t, httplib::DataSink& sink) {
                                                  server.WaitAtGate();
                                                  sink.write("late", 4);
                                                  sink.done();
                                                  return true;
                                              });
    };
    server.Server().Get("/silent", silent);
    server.Server().Post("/silent", silent);
    server.Server().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/silent");
    });
    server.Start();
    HttpTransport transport;

    struct Case {
        std::string Name;
        std::string Method;
        std::string Path;
        std::vector<std::pair<std::string, std::string>> Headers;
    };
    const std::vector<Case> cases = {
        {"direct", "GET", "/silent", {}},
        {"after a followed redirect", "GET", "/moved", {}},
        {"after 100 Continue", "POST", "/silent", {{"Expect", "100-continue"}}},
    };
    for (const Case& testCase : cases) {
        auto sink = std::make_shared<ChunkRecorder>();
        TransportRequest request = GetRequest(server.BaseUrl() + testCase.Path);
        request.Method = testCase.Method;
        request.Headers = testCase.Headers;
        request.Body = "{}";
        Task<TransportResponse> task = transport.Stream(request, sink);
        ASSERT_TRUE(StepUntil([&] { return !sink->Events.empty(); }, 5'000'000)) << testCase.Name;
        EXPECT_EQ(sink->Events, std::vector<std::string>{"head"}) << testCase.Name;
        EXPECT_EQ(sink->Status, 200) << testCase.Name;
        EXPECT_EQ(sink->ContentType, "text/event-stream") << testCase.Name;
        EXPECT_FALSE(task.IsCompleted()) << testCase.Name;

        server.OpenGate();
        Finish(task);
        EXPECT_EQ(sink->Events, (std::vector<std::string>{"head", "data"})) << testCase.Name;
        EXPECT_EQ(sink->Body, "late") << testCase.Name;
    }
}

} // namespace

namespace {

TEST_F(HttpTransportTests, RunningExchangesCountUntilTheOutcomeReachesTheMainThreadOpenEndedLeftOut) {
    LoopbackServer server;
    server.Server().Get("/fast", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    server.Server().Get("/slow", [&server](const httplib::Request&, httplib::Response& response) {
        server.WaitAtGate();
        response.set_content("late", "text/plain");
    });
    server.Start();
    HttpTransport transport;
    ASSERT_EQ(HttpTransport::RunningExchanges(), 0U);

    Task<TransportResponse> fast = transport.Send(GetRequest(server.BaseUrl() + "/fast"));
    EXPECT_EQ(HttpTransport::RunningExchanges(), 1U);
    Finish(fast);
    EXPECT_EQ(HttpTransport::RunningExchanges(), 0U);

    TransportRequest open = GetRequest(server.BaseUrl() + "/slow");
    open.OpenEnded = true;
    Platform::CancellationTokenSource closing;
    auto sink = std::make_shared<ChunkRecorder>();
    Task<TransportResponse> stream = transport.Stream(open, sink, closing.Token());
    Platform::CancellationTokenSource cancellation;
    Task<TransportResponse> slow =
        transport.Send(GetRequest(server.BaseUrl() + "/slow"), cancellation.Token());
    ASSERT_TRUE(StepUntil([&] { return server.WaitingAtGate() == 2; }, 5'000'000));
    EXPECT_EQ(HttpTransport::RunningExchanges(), 1U);
    cancellation.Cancel();
    Finish(slow);
    EXPECT_EQ(HttpTransport::RunningExchanges(), 0U);
    closing.Cancel();
    Finish(stream);
    EXPECT_EQ(HttpTransport::RunningExchanges(), 0U);
}

} // namespace

namespace {

// A network thread that leaves a finished exchange unread until its poll
// times out (a second) costs such an exchange hundreds of thousands of
// frames; a healthy one ends each within a few hundred, even under load.
TEST_F(HttpTransportTests, BackToBackExchangesEachEndWithinABoundedNumberOfFrames) {
    constexpr int MaxFramesPerExchange = 100'000;
    LoopbackServer server;
    server.Server().Get(R"(/n/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.matches[1].str(), "text/plain");
    });
    server.Start();
    HttpTransport transport;

    struct Case {
        const char* Name;
        // Sent all at once and kept this many in flight by a lane; 0 sends
        // each one as the one before has ended.
        std::size_t LaneLimit;
        int Exchanges;
    };
    const Case cases[] = {
        {"one after another", 0, 200}, {"three in flight", 3, 300}, {"one in flight", 1, 100}};
    for (const Case& testCase : cases) {
        auto lane =
            testCase.LaneLimit == 0 ? nullptr : std::make_shared<Platform::TransportLane>(testCase.LaneLimit);
        auto send = [&](int index) {
            TransportRequest request = GetRequest(server.BaseUrl() + "/n/" + std::to_string(index));
            request.Lane = lane;
            return transport.Send(std::move(request));
        };
        std::vector<Task<TransportResponse>> tasks;
        if (lane) {
            for (int index = 0; index < testCase.Exchanges; ++index) {
                tasks.push_back(send(index));
            }
        }
        for (int index = 0; index < testCase.Exchanges; ++index) {
            if (!lane) {
                tasks.push_back(send(index));
            }
            const Task<TransportResponse>& task = tasks[static_cast<std::size_t>(index)];
            ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, MaxFramesPerExchange))
                << testCase.Name << ": exchange " << index << " still running after " << MaxFramesPerExchange
                << " frames";
            ASSERT_EQ(task.Result().Body, std::to_string(index)) << testCase.Name;
        }
    }
}

} // namespace

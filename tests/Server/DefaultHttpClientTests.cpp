#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Net/TestCertificate.h"
#include "Platform/Net/TransportException.h"
#include "Server/DefaultHttpClient.h"
#include "Server/DeviceAuthSchema.h"
#include "Server/HttpRequestBuilder.h"
#include "Server/HttpRequestBuilderExtensions.h"
#include "Server/JsonSerializer.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Companion::DefaultHttpClient;
using Companion::HttpMethod;
using Companion::HttpRequest;
using Companion::HttpRequestBuilder;
using Companion::HttpResponse;
using Platform::Task;
using Platform::Uri;
using Testing::LoopbackServer;

class DefaultHttpClientTests : public Testing::PlayerLoopFixture {
protected:
    DefaultHttpClientTests() { _server.Server().set_keep_alive_max_count(1000); }

    template <class T> void Finish(const Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 5'000'000)) << "exchange never ended";
    }

    HttpRequest Get(const std::string& path) {
        return HttpRequestBuilder().SetUrl(Uri(_server.BaseUrl())).SetPath(path).Create();
    }

    std::vector<Platform::LogEntry> ErrorEntries() const {
        std::vector<Platform::LogEntry> errors;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            if (entry.Type == Platform::LogType::Error || entry.Type == Platform::LogType::Exception) {
                errors.push_back(entry);
            }
        }
        return errors;
    }

    Platform::LogCapture _log;
    LoopbackServer _server;
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
};

TEST_F(DefaultHttpClientTests, SendsThreeAtOnceAndTheFourthWhenOneEnds) {
    _server.Server().Get("/gated", [this](const httplib::Request&, httplib::Response& response) {
        _server.WaitAtGate();
        response.set_content("{}", "application/json");
    });
    _server.Start();
    DefaultHttpClient client(_logger);

    std::vector<Task<HttpResponse>> tasks;
    for (int index = 0; index < 4; ++index) {
        tasks.push_back(client.SendAsync(Get("/gated")));
    }
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGate() == 3; }, 5'000'000));
    // Frames pass, the network thread runs, and still only three went out.
    Step(100);
    EXPECT_EQ(_server.RequestCount(), 3U);

    _server.OpenGate();
    ASSERT_TRUE(StepUntil([&] { return _server.RequestCount() == 4; }, 5'000'000));
    _server.OpenGates();
    for (const Task<HttpResponse>& task : tasks) {
        Finish(task);
        EXPECT_EQ(task.Result().StatusCode(), 200);
    }
}

TEST_F(DefaultHttpClientTests, CancellingWhileQueuedLogsNothingAndKeepsSlots) {
    _server.Server().Get("/gated", [this](const httplib::Request&, httplib::Response& response) {
        _server.WaitAtGate();
        response.set_content("{}", "application/json");
    });
    _server.Start();
    DefaultHttpClient client(_logger);
    std::vector<Task<HttpResponse>> running;
    for (int index = 0; index < 3; ++index) {
        running.push_back(client.SendAsync(Get("/gated")));
    }
    Platform::CancellationTokenSource cancellation;
    Task<HttpResponse> queued = client.SendAsync(Get("/gated"), cancellation.Token());
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGate() == 3; }, 5'000'000));
    _log.Clear();

    cancellation.Cancel();
    Step();
    EXPECT_TRUE(queued.IsCanceled());
    EXPECT_TRUE(_log.Entries().empty());

    _server.OpenGates();
    for (const Task<HttpResponse>& task : running) {
        Finish(task);
    }
    // All three slots came back: three more go out together.
    std::vector<Task<HttpResponse>> next;
    for (int index = 0; index < 3; ++index) {
        next.push_back(client.SendAsync(Get("/gated")));
    }
    for (const Task<HttpResponse>& task : next) {
        Finish(task);
        EXPECT_EQ(task.Result().StatusCode(), 200);
    }
    EXPECT_EQ(_server.RequestCount(), 6U);
}

TEST_F(DefaultHttpClientTests, CancellingInFlightFailsWithCancellationAndLogsTheFailure) {
    _server.Server().Get("/gated", [this](const httplib::Request&, httplib::Response& response) {
        _server.WaitAtGate();
        response.set_content("{}", "application/json");
    });
    _server.Start();
    DefaultHttpClient client(_logger);
    Platform::CancellationTokenSource cancellation;
    Task<HttpResponse> task = client.SendAsync(Get("/gated"), cancellation.Token());
    ASSERT_TRUE(StepUntil([&] { return _server.WaitingAtGate() == 1; }, 5'000'000));
    cancellation.Cancel();
    Finish(task);
    EXPECT_TRUE(task.IsCanceled());
    ASSERT_EQ(ErrorEntries().size(), 1U);
    EXPECT_TRUE(ErrorEntries()[0].Message.starts_with("[DefaultHttpClient]: Request failed.\n"));
}

TEST_F(DefaultHttpClientTests, ErrorStatusesComeBackAsResponsesWithoutErrorLog) {
    _server.Server().Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        if (response.status != 304) {
            response.set_content("{\"detail\":\"no\"}", "application/json");
        }
    });
    _server.Start();
    DefaultHttpClient client(_logger);
    struct Case {
        int Status;
        bool Success;
        std::string Error;
    };
    const std::vector<Case> cases = {{200, true, ""},
                                     {401, false, "Unauthorized"},
                                     {500, false, "Internal Server Error"},
                                     {304, false, ""}};
    for (const Case& testCase : cases) {
        Task<HttpResponse> task = client.SendAsync(Get("/status/" + std::to_string(testCase.Status)));
        Finish(task);
        const HttpResponse& response = task.Result();
        EXPECT_EQ(response.StatusCode(), testCase.Status);
        EXPECT_EQ(response.IsSuccess(), testCase.Success);
        EXPECT_EQ(response.Error(), testCase.Error) << testCase.Status;
    }
    EXPECT_TRUE(ErrorEntries().empty());
}

TEST_F(DefaultHttpClientTests, RefusedPortFailsWithOneErrorEntryCarryingTheFailure) {
    int port = 0;
    {
        LoopbackServer closed;
        closed.Start();
        port = closed.Port();
    }
    DefaultHttpClient client(_logger);
    Task<HttpResponse> task = client.SendAsync(
        HttpRequestBuilder().SetUrl(Uri("http://127.0.0.1:" + std::to_string(port))).SetPath("x").Create());
    Finish(task);
    EXPECT_THROW(task.Result(), Platform::TransportException);
    std::vector<Platform::LogEntry> errors = ErrorEntries();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].Message.starts_with("[DefaultHttpClient]: Request failed.\nMethod: Get\n"));
    EXPECT_NE(errors[0].Message.find("TransportException: Couldn't connect to server"), std::string::npos);

    Task<HttpResponse> unknownMethod = client.SendAsync(HttpRequest(
        static_cast<HttpMethod>(7), Uri("http://127.0.0.1:" + std::to_string(port)), "x", {}, {}, ""));
    Finish(unknownMethod);
    EXPECT_THROW(unknownMethod.Result(), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(ErrorEntries().size(), 2U);
    EXPECT_THROW(DefaultHttpClient(nullptr), Platform::ArgumentNullException);
}

TEST_F(DefaultHttpClientTests, BuildsAddressBodyAndHeadersAsTheServerSeesThem) {
    auto reply = [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    };
    _server.Server().Get("/mobile/chat/history", reply);
    _server.Server().Post("/mobile/chat/send", reply);
    _server.Server().Put("/mobile/chat/read", reply);
    _server.Start();
    DefaultHttpClient client(_logger);

    struct Case {
        HttpMethod Method;
        std::string Path;
        std::vector<std::pair<std::string, std::string>> Parameters;
        std::string Body;
        std::string Target;
        std::string SentBody;
        std::string SentLength;
    };
    const std::vector<Case> cases = {
        {HttpMethod::Get,
         "/mobile/chat/history",
         {{"limit", "15"}, {"cursor", "57"}},
         "",
         "/mobile/chat/history?limit=15&cursor=57",
         "",
         ""},
        {HttpMethod::Get,
         "mobile/chat/history",
         {{"q", "a b&c"}},
         "{\"ignored\":1}",
         "/mobile/chat/history?q=a%20b%26c",
         "",
         ""},
        {HttpMethod::Post, "mobile/chat/send", {}, "", "/mobile/chat/send", "", "0"},
        {HttpMethod::Post,
         "/mobile/chat/send",
         {},
         "{\"text\":\"\xD0\x9F\xD1\x80\xD0\xB8\"}",
         "/mobile/chat/send",
         "{\"text\":\"\xD0\x9F\xD1\x80\xD0\xB8\"}",
         "17"},
        {HttpMethod::Put,
         "/mobile/chat/read",
         {},
         "{\"last_msg_id\":57}",
         "/mobile/chat/read",
         "{\"last_msg_id\":57}",
         "18"},
    };
    for (const Case& testCase : cases) {
        HttpRequestBuilder builder;
        builder.SetMethod(testCase.Method)
            .SetUrl(Uri(_server.BaseUrl() + "/"))
            .SetPath(testCase.Path)
            .SetBody(testCase.Body);
        for (const auto& [name, value] : testCase.Parameters) {
            builder.SetParameter(name, value);
        }
        Companion::HttpRequestBuilderExtensions::SetJsonContentType(&builder);
        Companion::HttpRequestBuilderExtensions::SetAuthorization(&builder, "Bearer", "T");
        builder.SetHeader("X-Order", "last");
        Task<HttpResponse> task = client.SendAsync(builder.Create());
        Finish(task);
        ASSERT_EQ(task.Result().StatusCode(), 200) << testCase.Target;

        Testing::RecordedRequest recorded = _server.Requests().back();
        EXPECT_EQ(recorded.Target, testCase.Target);
        EXPECT_EQ(recorded.Body, testCase.SentBody) << testCase.Target;
        EXPECT_EQ(recorded.Header("Content-Length"), testCase.SentLength) << testCase.Target;
        EXPECT_EQ(recorded.Header("Content-Type"), "application/json");
        EXPECT_EQ(recorded.Header("Authorization"), "Bearer T");
        EXPECT_EQ(recorded.Header("X-Order"), "last");
    }
}

TEST_F(DefaultHttpClientTests, SignInBodyArrivesByteForByte) {
    _server.Server().Post("/mobile/sign-in", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    _server.Start();
    DefaultHttpClient client(_logger);
    Companion::JsonSerializer serializer;
    Companion::DeviceAuthSchema body{.QRToken = "Q", .PushToken = std::nullopt};
    Task<std::string> text = serializer.SerializeAsync(&body);
    Finish(text);

    HttpRequestBuilder builder;
    builder.SetMethod(HttpMethod::Post)
        .SetUrl(Uri(_server.BaseUrl()))
        .SetPath("/mobile/sign-in")
        .SetBody(text.Result());
    Companion::HttpRequestBuilderExtensions::SetJsonContentType(&builder);
    Task<HttpResponse> task = client.SendAsync(builder.Create());
    Finish(task);

    Testing::RecordedRequest recorded = _server.Requests().back();
    EXPECT_EQ(recorded.Body, "{\"qr_token\":\"Q\",\"firebase_token\":null}");
    EXPECT_FALSE(recorded.HasHeader("Authorization"));
}

TEST_F(DefaultHttpClientTests, GetRepliesAreLimitedToEightMebibytes) {
    _server.Server().Get("/size/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
    });
    _server.Start();
    DefaultHttpClient client(_logger);
    constexpr auto Limit = DefaultHttpClient::MaxDownloadBufferSize;
    Task<HttpResponse> atLimit = client.SendAsync(Get("/size/" + std::to_string(Limit)));
    Task<HttpResponse> overLimit = client.SendAsync(Get("/size/" + std::to_string(Limit + 1)));
    Finish(atLimit);
    Finish(overLimit);
    EXPECT_EQ(atLimit.Result().Data().size(), static_cast<std::size_t>(Limit));
    EXPECT_THROW(overLimit.Result(), Platform::TransportException);
}

TEST_F(DefaultHttpClientTests, RefusesAnUntrustedCertificateAndAcceptsTheTrustedOne) {
    Testing::TempDir folder;
    Testing::TestCertificate certificate = Testing::TestCertificate::Create(folder.Path());
    LoopbackServer secure(certificate.CertificatePath, certificate.KeyPath);
    secure.Server().Get("/mobile/device/info", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"id\":1}", "application/json");
    });
    secure.Start();
    Platform::TransportOptions trustTest;
    trustTest.CaBundlePath = certificate.CertificatePath.string();
    DefaultHttpClient trusting(_logger, std::make_shared<Platform::HttpTransport>(trustTest));
    DefaultHttpClient systemTrust(_logger);
    HttpRequest request =
        HttpRequestBuilder().SetUrl(Uri(secure.BaseUrl())).SetPath("mobile/device/info").Create();

    Task<HttpResponse> trusted = trusting.SendAsync(request);
    Task<HttpResponse> untrusted = systemTrust.SendAsync(request);
    Finish(trusted);
    Finish(untrusted);

    EXPECT_EQ(trusted.Result().DataAsText(), "{\"id\":1}");
    EXPECT_THROW(untrusted.Result(), Platform::TransportException);
    EXPECT_EQ(secure.RequestCount(), 1U);
}

TEST_F(DefaultHttpClientTests, NoLogLineCarriesACredentialQueryOrBody) {
    _server.Server().Post("/mobile/sign-in", [](const httplib::Request&, httplib::Response& response) {
        response.status = 401;
        response.set_content("{\"access_token\":\"REPLYTOKEN\"}", "application/json");
    });
    _server.Server().Get("/mobile/chat/history", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"items\":[{\"text\":\"CHATTEXT\"}]}", "application/json");
    });
    _server.Start();
    _logger->SetLogLevel(Companion::LogLevel::Verbose);
    DefaultHttpClient client(_logger);
    const std::string base = "http://user:BASEPASSWORD@127.0.0.1:" + std::to_string(_server.Port());

    std::vector<HttpRequest> requests;
    {
        HttpRequestBuilder builder;
        builder.SetMethod(HttpMethod::Post).SetUrl(Uri(base + "?key=BASEQUERY")).SetPath("mobile/sign-in");
        builder.SetBody("{\"qr_token\":\"QRSECRET\",\"firebase_token\":\"PUSHSECRET\"}");
        Companion::HttpRequestBuilderExtensions::SetJsonContentType(&builder);
        requests.push_back(builder.Create());
    }
    {
        HttpRequestBuilder builder;
        builder.SetUrl(Uri(base)).SetPath("mobile/chat/history").SetParameter("cursor", "CURSORVALUE");
        Companion::HttpRequestBuilderExtensions::SetAuthorization(&builder, "Bearer", "ACCESSSECRET");
        requests.push_back(builder.Create());
        builder.SetHeader("authorization", "Bearer LOWERSECRET");
        builder.SetUrl(Uri("http://127.0.0.1:1")).SetBody("BODYSECRET");
        requests.push_back(builder.Create());
    }
    for (const HttpRequest& request : requests) {
        Task<HttpResponse> task = client.SendAsync(request);
        Finish(task);
    }

    std::vector<Platform::LogEntry> entries = _log.Entries();
    // Built and answered for two, built and failed for one.
    EXPECT_EQ(entries.size(), 6U);
    const std::vector<std::string> secrets = {"BASEPASSWORD", "BASEQUERY",  "QRSECRET",    "PUSHSECRET",
                                              "REPLYTOKEN",   "CHATTEXT",   "CURSORVALUE", "ACCESSSECRET",
                                              "LOWERSECRET",  "BODYSECRET", "Bearer"};
    for (const Platform::LogEntry& entry : entries) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(entry.Message.find(secret), std::string::npos) << secret << " in: " << entry.Message;
        }
    }
}

TEST_F(DefaultHttpClientTests, DownloadWritesTheBodyToTheStreamWithProgress) {
    _server.Server().Get("/image.png", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(300'000, 'p'), "image/png");
    });
    _server.Start();
    DefaultHttpClient client(_logger);
    std::ostringstream stream;
    std::vector<Companion::DownloadReport> reports;
    Task<HttpResponse> task =
        client.DownloadAsync(Get("/image.png"), &stream,
                             [&](const Companion::DownloadReport& report) { reports.push_back(report); });
    Finish(task);

    EXPECT_EQ(task.Result().StatusCode(), 200);
    EXPECT_TRUE(task.Result().Data().empty());
    EXPECT_EQ(stream.str(), std::string(300'000, 'p'));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().BytesDownloaded(), 300'000);
    EXPECT_EQ(reports.back().TotalBytes(), 300'000);
    EXPECT_FLOAT_EQ(reports.back().NormalizedProgress(), 1.0F);
    EXPECT_THROW(client.DownloadAsync(Get("/image.png"), nullptr), Platform::ArgumentNullException);
}

} // namespace

#include "ApiServerFixture.h"
#include "Utils/SavePath.h"

#include <gtest/gtest.h>

namespace {

using Platform::Task;
using Testing::Reply;

constexpr const char* Secrets[] = {
    "QR-SECRET",     // the scanned QR text
    "PUSH-SECRET",   // the push registration token
    "ACCESS-SECRET", // access tokens of the sign-ins
    "BODY-SECRET",   // a request body
    "REPLY-SECRET",  // reply bodies
    "STREAM-SECRET", // event-stream data and comments
    "987654",        // a query value
    "Bearer ",       // the event stream's Authorization value
    "JWT ",          // the API calls' Authorization value
};

class CredentialLoggingTests : public Testing::ApiServerFixture {
protected:
    CredentialLoggingTests() {
        _logger->SetLogLevel(Companion::LogLevel::Verbose);
        _preferences->SetString(Companion::SavePath::QRSavePath, "QR-SECRET-1");
        _preferences->SetString(Companion::SavePath::PushTokenPath, "PUSH-SECRET-2");
    }

    static std::string SignInReply(const std::string& token) {
        return R"({"access_token":")" + token + R"(","token_type":"JWT","player_name":"REPLY-SECRET-n"})";
    }

    template <class T> void Run(const Task<T>& task) { Finish(task); }

    void ExpectNoCredentialLogged() {
        std::vector<Platform::LogEntry> entries = _log.Entries();
        // Not vacuous: the exchanges above were logged at length.
        ASSERT_GT(entries.size(), 20U);
        for (const Platform::LogEntry& entry : entries) {
            for (const char* secret : Secrets) {
                EXPECT_EQ(entry.Message.find(secret), std::string::npos)
                    << "'" << secret << "' in: " << entry.Message;
            }
        }
    }
};

TEST_F(CredentialLoggingTests, SuccessPathsLogNoCredential) {
    QueueSignIn({{200, SignInReply("ACCESS-SECRET-A")},
                 {200, SignInReply("ACCESS-SECRET-B")},
                 {200, SignInReply("ACCESS-SECRET-C")}});
    Queue("/mobile/chat/history", {{401, "REPLY-SECRET-401"}, {200, R"({"items":[],"next_cursor":null})"}});
    Queue("/mobile/chat/send_message", {{200, R"({"id":1,"text":"REPLY-SECRET-echo"})"}});

    Task<std::optional<Companion::ChatMessagePaginationSchema>> page =
        _client->GetChatHistoryAsync(987654, 15);
    Run(page);
    ASSERT_TRUE(page.IsCompletedSuccessfully());
    Task<std::optional<Companion::ChatMessageResponseSchema>> sent =
        _client->SendChatMessageAsync("BODY-SECRET-x");
    Run(sent);
    ASSERT_TRUE(sent.IsCompletedSuccessfully());
    Task<bool> signIn = _client->TryAuthenticate("QR-SECRET-1", "PUSH-SECRET-2");
    Run(signIn);
    ASSERT_TRUE(signIn.Result());

    std::shared_ptr<Companion::ISSEFacade> stream = _client->CreateChatSse();
    int closes = 0;
    Platform::Disposable closing = stream->CloseObservable().Subscribe([&](const auto&) { ++closes; });
    stream->Start();
    _streams.Write(0, ": STREAM-SECRET-comment\n\ndata: STREAM-SECRET-data\n\n");
    _streams.End(0);
    ASSERT_TRUE(Network([&] { return closes == 1; }));
    Step(10, 1.0);
    ASSERT_TRUE(Network([&] { return RequestsTo(StreamPath).size() == 2; }));
    EXPECT_EQ(RequestsTo(StreamPath)[1].Header("Authorization"), "Bearer ACCESS-SECRET-C");

    ExpectNoCredentialLogged();
}

TEST_F(CredentialLoggingTests, FailurePathsLogNoCredential) {
    QueueSignIn({{500, "REPLY-SECRET-500"},
                 {200, R"({"access_token":"ACCESS-SECRET-half"})"},
                 {200, "REPLY-SECRET-not-json"}});
    for (int attempt = 0; attempt < 3; ++attempt) {
        Task<std::optional<Companion::ChatMessagePaginationSchema>> page =
            _client->GetChatHistoryAsync(987654, 15);
        Run(page);
        EXPECT_TRUE(page.IsFaulted());
    }
    Queue("/mobile/partners", {{500, "REPLY-SECRET-html"}});
    Task<std::optional<std::vector<Companion::PartnersSchema>>> partners = _client->GetPartners();
    Run(partners);
    EXPECT_TRUE(partners.IsFaulted());

    // A refused port.
    auto closed = std::make_shared<Testing::FixedApiConfiguration>("http://127.0.0.1:1/?key=987654");
    auto sender = std::make_shared<Companion::Server>(_pool, _serializer, _httpClient, closed);
    auto client = std::make_shared<Companion::Client>(sender, _logger, _pool, _preferences, _serializer,
                                                      closed, _transport);
    Task<bool> refused = client->TryAuthenticate("QR-SECRET-1", "PUSH-SECRET-2");
    Run(refused);
    EXPECT_FALSE(refused.Result());

    // A refused event stream, after a sign-in, and its retry.
    Task<bool> signIn = _client->TryAuthenticate("QR-SECRET-1", "PUSH-SECRET-2");
    Run(signIn);
    _streamStatus = 401;
    std::shared_ptr<Companion::ISSEFacade> stream = _client->CreateChatSse();
    int closes = 0;
    Platform::Disposable closing = stream->CloseObservable().Subscribe([&](const auto&) { ++closes; });
    stream->Start();
    ASSERT_TRUE(Network([&] { return closes == 1; }));
    Step(10, 1.0);
    ASSERT_TRUE(Network([&] { return closes == 2; }));

    ExpectNoCredentialLogged();
}

} // namespace

#include "ApiServerFixture.h"
#include "Server/HttpResponseException.h"
#include "Server/JsonSerializationException.h"
#include "Server/SSEFacade.h"
#include "Utils/SavePath.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Companion::Client;
using Platform::Task;
using Testing::Reply;

class ClientTests : public Testing::ApiServerFixture {
protected:
    ClientTests() {
        _preferences->SetString(Companion::SavePath::QRSavePath, "Q");
        _preferences->SetString(Companion::SavePath::PushTokenPath, "P");
    }

    // Runs `call` to its end and returns the one request it made after the
    // sign-in.
    Testing::RecordedRequest RunAndCapture(const std::function<Task<>()>& call) {
        std::size_t before = _server.RequestCount();
        Task<> task = call();
        Finish(task);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        std::vector<Testing::RecordedRequest> requests = _server.Requests();
        requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(before));
        std::erase_if(requests, [](const Testing::RecordedRequest& request) {
            return request.Target == "/mobile/sign-in";
        });
        EXPECT_EQ(requests.size(), 1U);
        return requests.empty() ? Testing::RecordedRequest{} : requests.front();
    }

    template <class T> static Task<> Drop(Task<T> task) { co_await task; }
};

TEST_F(ClientTests, BuildsEachEndpointsRequest) {
    struct Case {
        const char* Name;
        std::function<Task<>(Client&)> Call;
        std::string Method;
        std::string Target;
        std::string Body;
        bool JsonContentType;
    };
    const std::vector<Case> cases = {
        {"history, first page", [](Client& c) { return Drop(c.GetChatHistoryAsync()); }, "GET",
         "/mobile/chat/history?limit=10", "", false},
        {"history, older page", [](Client& c) { return Drop(c.GetChatHistoryAsync(57, 15)); }, "GET",
         "/mobile/chat/history?limit=15&cursor=57", "", false},
        {"send message", [](Client& c) { return Drop(c.SendChatMessageAsync("hi \"you\"")); }, "POST",
         "/mobile/chat/send_message", R"({"text":"hi \"you\""})", true},
        {"mark read", [](Client& c) { return c.ReadMessageAsync(7); }, "POST", "/mobile/chat/read",
         R"({"last_msg_id":7})", true},
        {"unread count", [](Client& c) { return Drop(c.GetUnreadCountAsync()); }, "GET",
         "/mobile/chat/unread-count", "", true},
        {"manager", [](Client& c) { return Drop(c.GetManagerInfo()); }, "GET", "/mobile/chat/manager/info",
         "", true},
        {"headset", [](Client& c) { return Drop(c.TryAuthHelmet()); }, "GET", "/mobile/device/info", "",
         false},
        {"news, defaults", [](Client& c) { return Drop(c.GetNewsAsync()); }, "GET",
         "/mobile/news?limit=5&offset=0", "", false},
        {"news page", [](Client& c) { return Drop(c.GetNewsContent(42)); }, "GET", "/mobile/news/42", "",
         false},
        {"partners", [](Client& c) { return Drop(c.GetPartners()); }, "GET", "/mobile/partners", "", false},
        {"promo codes", [](Client& c) { return Drop(c.GetPromocodesAsync()); }, "GET", "/mobile/promo-codes",
         "", false},
    };
    for (const char* path : {"/mobile/chat/history", "/mobile/chat/send_message", "/mobile/chat/read",
                             "/mobile/chat/manager/info", "/mobile/device/info", "/mobile/news/42"}) {
        Queue(path, {{200, "{}"}});
    }
    for (const char* path : {"/mobile/news", "/mobile/partners", "/mobile/promo-codes"}) {
        Queue(path, {{200, "[]"}});
    }
    Queue("/mobile/chat/unread-count", {{200, R"({"unread_count":3})"}});

    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Testing::RecordedRequest request = RunAndCapture([&] { return test.Call(*_client); });
        EXPECT_EQ(request.Method, test.Method);
        EXPECT_EQ(request.Target, test.Target);
        EXPECT_EQ(request.Body, test.Body);
        EXPECT_EQ(request.Header("Authorization"), "JWT A1");
        EXPECT_EQ(request.HasHeader("Content-Type") && request.Header("Content-Type") == "application/json",
                  test.JsonContentType);
    }
    // One sign-in for all of them, with the stored QR text and push token.
    ASSERT_EQ(SignInCount(), 1U);
    EXPECT_EQ(RequestsTo("/mobile/sign-in")[0].Body, R"({"qr_token":"Q","firebase_token":"P"})");
}

TEST_F(ClientTests, ConvertsReplies) {
    Queue("/mobile/chat/history",
          {{200, R"({"items":[{"id":9,"text":"a","sender":"manager","extra":1}],"next_cursor":8})"},
           {200, ""}});
    Queue("/mobile/chat/unread-count", {{200, R"({"unread_count":4})"}, {200, "{}"}});
    Queue("/mobile/device/info", {{200, R"({"is_activated":true})"}, {200, ""}});
    Queue("/mobile/partners", {{200, R"([{"id":1,"name":"North","color":"#fff"}])"}});

    Task<std::optional<Companion::ChatMessagePaginationSchema>> page = _client->GetChatHistoryAsync();
    Finish(page);
    ASSERT_TRUE(page.Result().has_value());
    ASSERT_EQ(page.Result()->Messages.size(), 1U);
    EXPECT_EQ(page.Result()->Messages[0].Id, 9);
    EXPECT_EQ(page.Result()->Messages[0].Text, "a");
    EXPECT_EQ(page.Result()->NextCursor, 8);
    Task<std::optional<Companion::ChatMessagePaginationSchema>> empty = _client->GetChatHistoryAsync();
    Finish(empty);
    EXPECT_FALSE(empty.Result().has_value());

    Task<int> unread = _client->GetUnreadCountAsync();
    Finish(unread);
    EXPECT_EQ(unread.Result(), 4);
    Task<int> noCount = _client->GetUnreadCountAsync();
    Finish(noCount);
    EXPECT_EQ(noCount.Result(), 0);

    Task<bool> activated = _client->TryAuthHelmet();
    Finish(activated);
    EXPECT_TRUE(activated.Result());
    Task<bool> unknown = _client->TryAuthHelmet();
    Finish(unknown);
    EXPECT_FALSE(unknown.Result());

    Task<std::optional<std::vector<Companion::PartnersSchema>>> partners = _client->GetPartners();
    Finish(partners);
    ASSERT_TRUE(partners.Result().has_value());
    ASSERT_EQ(partners.Result()->size(), 1U);
    EXPECT_EQ(partners.Result()->at(0).Name, "North");
}

TEST_F(ClientTests, RefusesRepliesOutsideTwoHundredsAndUnreadableOnes) {
    struct Case {
        const char* Name;
        std::string Path;
        Reply Answer;
        std::function<Task<>(Client&)> Call;
        int ExpectedStatus;
    };
    const std::vector<Case> cases = {
        {"404 history",
         "/mobile/chat/history",
         {404, "{}"},
         [](Client& c) { return Drop(c.GetChatHistoryAsync()); },
         404},
        {"500 partners with HTML",
         "/mobile/partners",
         {500, "<html>oops</html>"},
         [](Client& c) { return Drop(c.GetPartners()); },
         500},
        {"500 partners, empty",
         "/mobile/partners",
         {500, ""},
         [](Client& c) { return Drop(c.GetPartners()); },
         500},
        {"second 401 on mark read",
         "/mobile/chat/read",
         {401, ""},
         [](Client& c) { return c.ReadMessageAsync(7); },
         401},
        {"HTML partners with 200",
         "/mobile/partners",
         {200, "<html>"},
         [](Client& c) { return Drop(c.GetPartners()); },
         0},
        {"object for an array",
         "/mobile/promo-codes",
         {200, "{}"},
         [](Client& c) { return Drop(c.GetPromocodesAsync()); },
         0},
        {"empty unread count",
         "/mobile/chat/unread-count",
         {200, ""},
         [](Client& c) { return Drop(c.GetUnreadCountAsync()); },
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Queue(test.Path, {test.Answer});
        Task<> call = test.Call(*_client);
        Finish(call);
        ASSERT_TRUE(call.IsFaulted());
        if (test.ExpectedStatus != 0) {
            try {
                call.Result();
                ADD_FAILURE() << "no failure";
            } catch (const Companion::HttpResponseException& failure) {
                EXPECT_EQ(failure.StatusCode(), test.ExpectedStatus);
            }
        } else {
            EXPECT_THROW(call.Result(), Companion::JsonSerializationException);
        }
    }
}

TEST_F(ClientTests, TryAuthenticateKeepsTheLastSuccessfulReply) {
    struct Case {
        const char* Name;
        std::optional<std::string> Qr;
        std::vector<Reply> SignIn;
        bool Expected;
        std::string KeptToken;
        std::size_t SignIns;
    };
    const std::vector<Case> cases = {
        {"empty QR text", "", {}, false, "", 0},
        {"success", "Q", {}, true, "A1", 1},
        {"rejected", "Q", {{403, ""}}, false, "A1", 1},
        {"200 without tokens", "Q", {{200, ""}}, false, "A1", 1},
        {"later success", "Q", {}, true, "A4", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        QueueSignIn(test.SignIn);
        std::size_t before = SignInCount();
        Task<bool> signIn = _client->TryAuthenticate(test.Qr, "P");
        Finish(signIn);
        EXPECT_EQ(signIn.Result(), test.Expected);
        EXPECT_EQ(SignInCount() - before, test.SignIns);
        if (test.KeptToken.empty()) {
            EXPECT_FALSE(_client->SignInSchema().has_value());
        } else {
            ASSERT_TRUE(_client->SignInSchema().has_value());
            EXPECT_EQ(_client->SignInSchema()->AccessToken, test.KeptToken);
            EXPECT_EQ(_client->SignInSchema()->Partner.Name, "North");
        }
    }
    // A cancelled sign-in is a plain "no" too.
    Platform::CancellationTokenSource cancellation;
    cancellation.Cancel();
    Task<bool> cancelled = _client->TryAuthenticate("Q", "P", cancellation.Token());
    Finish(cancelled);
    EXPECT_FALSE(cancelled.Result());
    EXPECT_EQ(_client->SignInSchema()->AccessToken, "A4");
}

TEST_F(ClientTests, FailsWithoutStoredQrTextAndOnTransportFailure) {
    _preferences->Remove(Companion::SavePath::QRSavePath);
    Task<bool> noQr = _client->TryAuthHelmet();
    Finish(noQr);
    EXPECT_THROW(noQr.Result(), Platform::ArgumentNullException);
    EXPECT_EQ(_server.RequestCount(), 0U);

    // A port nobody listens on: the transport's failure passes on.
    auto closed = std::make_shared<Testing::FixedApiConfiguration>("http://127.0.0.1:1");
    auto sender = std::make_shared<Companion::Server>(_pool, _serializer, _httpClient, closed);
    auto client =
        std::make_shared<Client>(sender, _logger, _pool, _preferences, _serializer, closed, _transport);
    _preferences->SetString(Companion::SavePath::QRSavePath, "Q");
    Task<bool> refused = client->TryAuthHelmet();
    Finish(refused);
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_THROW(refused.Result(), Platform::IOException);
}

TEST_F(ClientTests, ChatStreamsAreNewConnectionsToTheStreamAddress) {
    std::shared_ptr<Companion::ISSEFacade> first = _client->CreateChatSse();
    std::shared_ptr<Companion::ISSEFacade> second = _client->CreateChatSse();
    EXPECT_NE(first, second);
    auto* facade = dynamic_cast<Companion::SSEFacade*>(first.get());
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->Url().ToString(), _server.BaseUrl() + "/sse/chat/mobile");
    EXPECT_FALSE(facade->IsOpened());
    EXPECT_EQ(_server.RequestCount(), 0U);

    // Before any sign-in the authenticator adds nothing; after one it
    // carries the access token as a bearer.
    EXPECT_EQ(_client->GetAuthenticator()->AccessToken(), "");
    Task<bool> signIn = _client->TryAuthenticate("Q", "P");
    Finish(signIn);
    EXPECT_EQ(_client->GetAuthenticator()->AccessToken(), "A1");
}

} // namespace

namespace {

// Each page goes out through the three slots, comes back on the network
// thread and is converted on the thread pool: a hop that leaves a finished
// page waiting for a timeout instead of its completion costs it hundreds of
// thousands of frames, a healthy one a few thousand at most.
TEST_F(ClientTests, HistoryPagesBackToBackEachEndWithinABoundedNumberOfFrames) {
    constexpr int MaxFramesPerPage = 100'000;
    Queue("/mobile/chat/history", {{200, R"({"items":[{"id":9,"text":"a"}],"next_cursor":8})"}});
    using Page = Task<std::optional<Companion::ChatMessagePaginationSchema>>;
    auto expectEnds = [&](const Page& page, const char* how, int index) {
        ASSERT_TRUE(StepUntil([&] { return page.IsCompleted(); }, MaxFramesPerPage, 0.0))
            << how << ": page " << index << " still running after " << MaxFramesPerPage << " frames";
        ASSERT_TRUE(page.Result().has_value());
        EXPECT_EQ(page.Result()->NextCursor, 8);
    };

    for (int index = 0; index < 100; ++index) {
        expectEnds(_client->GetChatHistoryAsync(), "one after another", index);
        if (HasFatalFailure()) {
            return;
        }
    }
    std::vector<Page> pages;
    for (int index = 0; index < 150; ++index) {
        pages.push_back(_client->GetChatHistoryAsync());
    }
    for (std::size_t index = 0; index < pages.size(); ++index) {
        expectEnds(pages[index], "all at once", static_cast<int>(index));
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_EQ(SignInCount(), 1U);
}

} // namespace

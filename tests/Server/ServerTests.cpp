/*
 * Drives the API sender against a local HTTP server and checks both what callers get and what the
 * server received. A send without a held answer signs in first, then carries the token type and
 * access token in its Authorization header. The tests queue replies for a path, start a task, step
 * it to its end with Finish, and then read the recorded requests. They cover the retry after a
 * 401, sign-ins that fail, callers that share a sign-in, and requests with a URL of their own.
 */
#include "ApiServerFixture.h"
#include "Platform/Core/Exceptions.h"
#include "Server/HttpRequestBuilder.h"
#include "Server/HttpResponseException.h"

#include <gtest/gtest.h>

namespace {

using Companion::HttpMethod;
using Companion::HttpRequest;
using Companion::HttpRequestBuilder;
using Companion::HttpResponse;
using Platform::Task;
using Testing::Reply;

constexpr const char* Protected = "/mobile/protected";

class ServerTests : public Testing::ApiServerFixture {
protected:
    // Only the path is set. The request therefore reaches the test server only if the sender
    // supplies the base URL, and its method is the builder's default, which the first test expects
    // to be GET.
    static HttpRequest Get(const std::string& path) { return HttpRequestBuilder().SetPath(path).Create(); }

    // The QR text is optional so that a test can tell a missing text from an empty one. The second
    // token is absent here and shows up as null in the sign-in body.
    Task<HttpResponse> Send(std::optional<std::string> qr = "Q", Platform::CancellationToken token = {}) {
        return _apiServer->SendAsync(std::move(qr), std::nullopt, Get(Protected), std::move(token));
    }
};

TEST_F(ServerTests, SignsInWithExactBodyThenSendsWithTokenTypeAndAccessToken) {
    Queue(Protected, {{200, "{}"}});
    EXPECT_EQ(_apiServer->AccessToken(), "");

    // No token is held yet, so this one call has to produce two requests: the sign-in, then the
    // protected GET.
    Task<HttpResponse> sending = Send();
    Finish(sending);

    EXPECT_EQ(sending.Result().StatusCode(), 200);
    std::vector<Testing::RecordedRequest> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/mobile/sign-in");
    // The whole string is compared, which pins the order of the fields and also that an absent
    // token is written as null and not left out.
    EXPECT_EQ(requests[0].Body, R"({"qr_token":"Q","firebase_token":null})");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    EXPECT_EQ(requests[1].Method, "GET");
    EXPECT_EQ(requests[1].Target, Protected);
    EXPECT_EQ(requests[1].Header("Authorization"), "JWT A1");
    EXPECT_EQ(_apiServer->AccessToken(), "A1");

    // The held answer is used again without a new sign-in.
    Task<HttpResponse> again = Send();
    Finish(again);
    EXPECT_EQ(SignInCount(), 1U);
    EXPECT_EQ(RequestsTo(Protected).back().Header("Authorization"), "JWT A1");
}

TEST_F(ServerTests, RepeatsOnceAfterA401AndReturnsEveryOtherAnswer) {
    struct Case {
        const char* Name;
        std::vector<Reply> Replies;
        int ExpectedStatus;
        std::size_t ExpectedHits;
        std::size_t ExpectedSignIns;
    };
    // The spare 200 at the end of each failing row exposes one retry too many. In "401 twice" a
    // third attempt would be answered 200, so the expected 401 with 2 hits proves that the sender
    // stopped after the second.
    const std::vector<Case> cases = {
        {"401 then 200", {{401, ""}, {200, "{}"}}, 200, 2, 2},
        {"401 twice", {{401, ""}, {401, ""}, {200, "{}"}}, 401, 2, 2},
        {"403", {{403, ""}, {200, "{}"}}, 403, 1, 1},
        {"500", {{500, "<html>"}, {200, "{}"}}, 500, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new sender per case, so none starts with an answer held.
        Companion::Server sender(_pool, _serializer, _httpClient, _configuration);
        Queue(Protected, test.Replies);
        // The server's counts run on from row to row, so each row compares differences. With the
        // expected 2, 2, 1 and 1 sign-ins the rows end with the tokens A2, A4, A5 and A6.
        std::size_t hitsBefore = RequestsTo(Protected).size();
        std::size_t signInsBefore = SignInCount();

        Task<HttpResponse> sending = sender.SendAsync("Q", std::nullopt, Get(Protected));
        Finish(sending);

        EXPECT_EQ(sending.Result().StatusCode(), test.ExpectedStatus);
        std::vector<Testing::RecordedRequest> hits = RequestsTo(Protected);
        EXPECT_EQ(hits.size() - hitsBefore, test.ExpectedHits);
        EXPECT_EQ(SignInCount() - signInsBefore, test.ExpectedSignIns);
        // The last attempt carries the latest sign-in's token.
        EXPECT_EQ(hits.back().Header("Authorization"), "JWT A" + std::to_string(SignInCount()));
    }
}

TEST_F(ServerTests, FailedSignInFailsTheSendAndSendsNothingElse) {
    struct Case {
        const char* Name;
        std::optional<std::string> Qr;
        std::vector<Reply> SignIn;
        std::string ExpectedType;
        int ExpectedStatus;
    };
    // A status of 0 stands in the rows that expect another exception type; it is compared for
    // HttpResponseException alone. The first two rows queue no sign-in reply because they must
    // fail before a request is made.
    const std::vector<Case> cases = {
        {"no QR text", std::nullopt, {}, "ArgumentNullException", 0},
        {"empty QR text", "", {}, "ArgumentNullException", 0},
        {"server error", "Q", {{500, "{}"}}, "HttpResponseException", 500},
        {"rejected", "Q", {{401, ""}}, "HttpResponseException", 401},
        {"empty 200", "Q", {{200, ""}}, "InvalidDataException", 0},
        {"no token type", "Q", {{200, R"({"access_token":"A"})"}}, "InvalidDataException", 0},
        {"no access token",
         "Q",
         {{200, R"({"token_type":"JWT","access_token":null})"}},
         "InvalidDataException",
         0},
        {"not JSON", "Q", {{200, "<html>"}}, "JsonSerializationException", 0},
    };
    // A good answer is waiting for the protected path, so a send that carried on after a failed
    // sign-in would succeed and be noticed.
    Queue(Protected, {{200, "{}"}});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        QueueSignIn(test.SignIn);
        std::size_t signInsBefore = SignInCount();

        Task<HttpResponse> sending = Send(test.Qr);
        Finish(sending);

        ASSERT_TRUE(sending.IsFaulted());
        try {
            // Result() on a faulted task throws the stored failure. It is caught by its base type
            // so that the exact type name can be compared.
            sending.Result();
        } catch (const Platform::Exception& failure) {
            EXPECT_EQ(failure.TypeName(), test.ExpectedType);
            if (const auto* response = dynamic_cast<const Companion::HttpResponseException*>(&failure)) {
                EXPECT_EQ(response->StatusCode(), test.ExpectedStatus);
            }
            if (const auto* argument = dynamic_cast<const Platform::ArgumentNullException*>(&failure)) {
                EXPECT_EQ(argument->ParamName(), "Cannot load qr guid ");
            }
        }
        // The optional is tested before it is read. "Q" gives one sign-in request, while both a
        // missing and an empty text give none.
        EXPECT_EQ(SignInCount() - signInsBefore, test.Qr && !test.Qr->empty() ? 1U : 0U);
        EXPECT_TRUE(RequestsTo(Protected).empty());
        // All rows share one sender, so a rejected answer must leave no token behind. If one were
        // kept, the next row would skip its sign-in and the count above would be wrong.
        EXPECT_EQ(_apiServer->AccessToken(), "");
    }
}

TEST_F(ServerTests, ConcurrentCallersShareOneSignInThatOutlivesTheFirstCallersCancellation) {
    Queue(Protected, {{200, "{}"}});
    // Holding the sign-in reply keeps the exchange pending, so that all four calls below start
    // while it is under way.
    _holdSignIns = true;
    Platform::CancellationTokenSource firstCaller;
    Platform::CancellationTokenSource waitingCaller;
    Task<HttpResponse> first = Send("Q", firstCaller.Token());
    Task<HttpResponse> second = Send("Q", waitingCaller.Token());
    Task<HttpResponse> third = Send("Q");
    Task<Companion::SignInSchema> explicitSignIn = _apiServer->AuthenticationAsync("Q", std::nullopt);
    // Cancelling makes sense only once the exchange has reached the server. Exactly one request
    // may wait there, although four callers want the answer.
    ASSERT_TRUE(Network([&] { return _server.WaitingAtGate() == 1; }));

    // The caller whose arguments started the exchange gives up, and so does
    // one that only waits: neither ends the exchange for the others.
    firstCaller.Cancel();
    waitingCaller.Cancel();
    Step();
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_TRUE(second.IsCanceled());
    EXPECT_FALSE(third.IsCompleted());

    _server.OpenGates();
    Finish(third);
    Finish(explicitSignIn);
    EXPECT_EQ(third.Result().StatusCode(), 200);
    EXPECT_EQ(explicitSignIn.Result().AccessToken, "A1");
    EXPECT_EQ(SignInCount(), 1U);
    // Only the third caller's request arrives: the first two were cancelled before a token
    // existed, and the explicit call asks for the sign-in alone.
    std::vector<Testing::RecordedRequest> hits = RequestsTo(Protected);
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits[0].Header("Authorization"), "JWT A1");
}

TEST_F(ServerTests, KeepsAnAbsoluteUrlAndSuppliesTheBaseOtherwise) {
    Queue("/elsewhere/item", {{200, "{}"}});
    // The path is appended to the URL with a slash between them: "/elsewhere" and "item" become
    // "/elsewhere/item". Method and body have to survive the sign-in that comes first.
    HttpRequest absolute = HttpRequestBuilder()
                               .SetUrl(Platform::Uri(_server.BaseUrl() + "/elsewhere"))
                               .SetPath("item")
                               .SetMethod(HttpMethod::Post)
                               .SetBody("x")
                               .Create();
    // This time the second token is given, so the sign-in body holds "P" where the other tests
    // have null.
    Task<HttpResponse> sending = _apiServer->SendAsync("Q", "P", absolute);
    Finish(sending);
    EXPECT_EQ(sending.Result().StatusCode(), 200);
    std::vector<Testing::RecordedRequest> hits = RequestsTo("/elsewhere/item");
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits[0].Method, "POST");
    EXPECT_EQ(hits[0].Body, "x");
    EXPECT_EQ(RequestsTo(Companion::Server::AuthPath).at(0).Body, R"({"qr_token":"Q","firebase_token":"P"})");
}

} // namespace

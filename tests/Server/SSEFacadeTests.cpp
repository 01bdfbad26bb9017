/*
 * Drives the event stream facade against a test server and checks its events, its ten-second
 * reconnection, its drop of silent connections and its renewal of refused sign-ins. Two clocks are
 * kept apart: Network waits until real traffic has met a condition, and Seconds then advances
 * manual time, so a test has to wait for the traffic before it moves the clock. A recorder
 * subscribes before Start so that no event is missed. Some tests take the facade from the
 * signed-in client, others build it around a stub provider whose tokens and failures they control.
 */
#include "ApiServerFixture.h"
#include "Platform/Core/Exceptions.h"
#include "Server/SSEFacade.h"
#include "Utils/SavePath.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Companion::ISSEFacade;
using Companion::SSEFacade;
using Companion::SSEFacadeWrapper;
using ::testing::HasSubstr;

// Everything a facade emits, one text per event, in order.
class FacadeRecorder {
public:
    // The handlers capture this and the facade is held by raw pointer, so the recorder must stay
    // in place and the facade must outlive it; the tests declare the recorder second. State
    // changes are counted apart and stay out of Seen, which keeps the expected event lists short.
    explicit FacadeRecorder(ISSEFacade& facade) : _facade(&facade) {
        Record(facade.OpenObservable(), "open");
        Record(facade.ReconnectObservable(), "reconnect");
        Record(facade.CloseObservable(), "close");
        Record(facade.ErrorObservable(), "error");
        Record(facade.RetryObservable(), "retry");
        Record(facade.MessageObservable(), "message");
        Record(facade.CommentObservable(), "comment");
        _subscriptions.push_back(
            facade.StateChangeObservable().Subscribe([this](const SSEFacadeWrapper& event) {
                ++StateChanges;
                NonEmptyStateTexts += event.Message.empty() ? 0 : 1;
            }));
    }

    // Compares the text before the first space, so "message two" counts as "message". An entry
    // without a space is compared whole, because substr accepts npos as a length.
    std::size_t Count(const std::string& kind) const {
        return static_cast<std::size_t>(
            std::count_if(Seen.begin(), Seen.end(), [&](const std::string& entry) {
                return entry.substr(0, entry.find(' ')) == kind;
            }));
    }

    std::vector<std::string> Seen;
    int StateChanges = 0;
    int NonEmptyStateTexts = 0;
    bool WrongSource = false;

private:
    void Record(const Platform::Observable<SSEFacadeWrapper>& stream, std::string kind) {
        // The kind is copied into the handler since the parameter is gone when events arrive. An
        // event without text is stored as the bare kind, such as "open". WrongSource stays set
        // once one event names another facade.
        _subscriptions.push_back(stream.Subscribe([this, kind](const SSEFacadeWrapper& event) {
            WrongSource = WrongSource || event.EventSource != _facade;
            Seen.push_back(event.Message.empty() ? kind : kind + " " + event.Message);
        }));
    }

    ISSEFacade* _facade;
    std::vector<Platform::Disposable> _subscriptions;
};

// Stands in for the signed-in client. The token is read again at each request for an
// authenticator, so a test can change it between two attempts, and renewing just counts.
class TokenProvider : public Companion::IAuthenticatorProvider {
public:
    std::optional<Companion::BearerAuthenticator> GetAuthenticator() override {
        ++Calls;
        if (Calls == FailingCall) {
            throw Platform::InvalidOperationException("No authenticator now.");
        }
        return Companion::BearerAuthenticator(Token);
    }
    Platform::Task<> RenewAuthenticationAsync(Platform::CancellationToken) override {
        ++Renewals;
        co_return;
    }

    std::string Token = "T";
    int Calls = 0;
    int Renewals = 0;
    // The number of the call that throws, counted from 1. Calls is raised before the comparison,
    // so 0 matches no call.
    int FailingCall = 0;
};

class SSEFacadeTests : public Testing::ApiServerFixture {
protected:
    std::shared_ptr<SSEFacade> MakeFacade() {
        return std::make_shared<SSEFacade>(Platform::Uri(StreamUrl()), _provider, _logger, _transport);
    }
    std::string StreamUrl() const { return _server.BaseUrl() + StreamPath; }
    // Counts the stream requests that reached the server, including those it refused.
    std::size_t Connections() const { return RequestsTo(StreamPath).size(); }
    // Manual time, one second a frame.
    void Seconds(int seconds) { Step(seconds, 1.0); }

    bool Logged(Platform::LogType type, const std::string& text) const {
        for (const Platform::LogEntry& entry : _log.Entries()) {
            if (entry.Type == type && entry.Message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<TokenProvider> _provider = std::make_shared<TokenProvider>();
};

TEST_F(SSEFacadeTests, DeliversEventsAndReconnectsTenSecondsAfterTheServerCloses) {
    // The chat's own stream: made by the client, authorised by its sign-in.
    Platform::Task<bool> signIn = _client->TryAuthenticate("Q", std::nullopt);
    Finish(signIn);
    std::shared_ptr<ISSEFacade> facade = _client->CreateChatSse();
    FacadeRecorder recorder(*facade);

    facade->Start();
    ASSERT_TRUE(Network([&] { return recorder.Count("open") == 1; }));
    _streams.Write(0, ": keep-alive\n\n");
    _streams.Write(0, "data: {\"id\":1}\n\n");
    // Two data lines in one block form a single message, joined by a line break.
    _streams.Write(0, "data: two\ndata: lines\n\n");
    ASSERT_TRUE(Network([&] { return recorder.Count("message") == 2; }));
    _streams.End(0);
    ASSERT_TRUE(Network([&] { return recorder.Count("close") == 1; }));

    // Nine seconds must not reconnect and the tenth must, which pins the delay from both sides.
    Seconds(9);
    EXPECT_EQ(Connections(), 1U);
    Seconds(1);
    ASSERT_TRUE(Network([&] { return recorder.Count("open") == 2; }));

    // On a reconnection the open event comes before the reconnect event.
    EXPECT_EQ(recorder.Seen, (std::vector<std::string>{"open", "comment keep-alive", "message {\"id\":1}",
                                                       "message two\nlines", "close", "open", "reconnect"}));
    EXPECT_FALSE(recorder.WrongSource);
    EXPECT_GE(recorder.StateChanges, 6);
    EXPECT_EQ(recorder.NonEmptyStateTexts, 0);
    std::vector<Testing::RecordedRequest> connections = RequestsTo(StreamPath);
    ASSERT_EQ(connections.size(), 2U);
    // A stream that the server merely ended is not a refusal, so the second connection still
    // carries the first token.
    for (const Testing::RecordedRequest& connection : connections) {
        EXPECT_EQ(connection.Header("Authorization"), "Bearer A1");
    }
    EXPECT_TRUE(Logged(Platform::LogType::Log, "Try reconnect sse to " + StreamUrl()));
}

TEST_F(SSEFacadeTests, KeepAlivesHoldTheConnectionAndSilenceDropsItWithoutAClose) {
    std::shared_ptr<SSEFacade> facade = MakeFacade();
    FacadeRecorder recorder(*facade);
    facade->Start();
    ASSERT_TRUE(Network([&] { return facade->IsOpened() && recorder.Count("open") == 1; }));

    // A server that is quiet for the first ten seconds after the open is
    // not dropped at the first check.
    Seconds(10);
    EXPECT_TRUE(facade->IsOpened());
    // Six comments five seconds apart cover 30 seconds, longer than silence is tolerated. Each
    // comment has to arrive before the clock moves on, or manual time could overtake the traffic
    // and look like silence.
    for (int index = 1; index <= 6; ++index) {
        _streams.Write(0, ":\n");
        ASSERT_TRUE(Network([&] { return recorder.Count("comment") == static_cast<std::size_t>(index); }));
        Seconds(5);
    }
    EXPECT_TRUE(facade->IsOpened());
    EXPECT_FALSE(Logged(Platform::LogType::Warning, "timed out"));

    // Then silence: dropped 10 to 20 seconds after the last comment.
    Seconds(15);
    // The last comment was already 5 seconds old when the loop ended, so 15 more make 20, the
    // upper end of the allowed span.
    EXPECT_FALSE(facade->IsOpened());
    EXPECT_TRUE(Logged(Platform::LogType::Warning, "Sse Connection to " + StreamUrl() + " timed out!"));
    // A drop for silence is logged as a warning but emits no close event, so listeners cannot rely
    // on close for it.
    EXPECT_EQ(recorder.Count("close"), 0U);
    EXPECT_EQ(Connections(), 1U);

    Seconds(10);
    ASSERT_TRUE(Network([&] { return recorder.Count("open") == 2; }));
    EXPECT_EQ(recorder.Count("reconnect"), 1U);
    std::vector<Testing::RecordedRequest> connections = RequestsTo(StreamPath);
    ASSERT_EQ(connections.size(), 2U);
    for (const Testing::RecordedRequest& connection : connections) {
        EXPECT_EQ(connection.Header("Authorization"), "Bearer T");
    }
}

TEST_F(SSEFacadeTests, SecondStartFailsAndStopEmitsNothingAndSchedulesNothing) {
    std::shared_ptr<SSEFacade> facade = MakeFacade();
    FacadeRecorder recorder(*facade);
    facade->Start();
    ASSERT_TRUE(Network([&] { return recorder.Count("open") == 1; }));

    try {
        facade->Start();
        ADD_FAILURE() << "a second Start was accepted";
    } catch (const Platform::InvalidOperationException& failure) {
        EXPECT_STREQ(failure.what(), "Sse is already opened!");
    }
    facade->Stop();
    EXPECT_FALSE(facade->IsOpened());
    // Forty seconds span four reconnection delays, so an attempt left over from before Stop would
    // show up as a second connection.
    Seconds(40);
    EXPECT_EQ(Connections(), 1U);
    EXPECT_EQ(recorder.Count("close"), 0U);

    // A stopped facade starts again as a first open, not a reconnection.
    facade->Start();
    // The recorder counts across both starts, so the second open makes 2.
    ASSERT_TRUE(Network([&] { return recorder.Count("open") == 2; }));
    EXPECT_EQ(recorder.Count("reconnect"), 0U);
    EXPECT_EQ(Connections(), 2U);
}

TEST_F(SSEFacadeTests, DisposeWhileWaitingToReconnectPreventsTheReconnection) {
    std::shared_ptr<SSEFacade> facade = MakeFacade();
    bool ended = false;
    // The first two handlers are left empty; the third one reports the end of the stream, which
    // Dispose has to bring about.
    Platform::Disposable subscription = facade->CloseObservable().Subscribe({}, {}, [&] { ended = true; });
    facade->Start();
    _streams.End(0);
    // Both conditions are needed: IsOpened is also false before the connection has been made.
    ASSERT_TRUE(Network([&] { return Connections() == 1 && !facade->IsOpened(); }));

    facade->Dispose();
    EXPECT_TRUE(ended);
    Seconds(40);
    EXPECT_EQ(Connections(), 1U);
}

TEST_F(SSEFacadeTests, RefusedConnectionAndFailingStartAreRetriedEveryTenSeconds) {
    _streamStatus = 401;
    std::shared_ptr<SSEFacade> facade = MakeFacade();
    FacadeRecorder recorder(*facade);
    facade->Start();
    ASSERT_TRUE(Network([&] { return recorder.Count("close") == 1; }));
    ASSERT_EQ(recorder.Count("error"), 1U);
    // The error is the first entry, so it comes before the close and no open was reported for the
    // refused connection.
    EXPECT_THAT(recorder.Seen[0], HasSubstr("401"));
    EXPECT_TRUE(Logged(Platform::LogType::Error, "Error - The event stream was answered with status 401"));

    // The next start finds no authenticator: logged, and tried again later.
    _streamStatus = 200;
    // The first start used call 1, so the first retry makes call 2 and throws before a request is
    // sent. The retry after it makes call 3 and connects with T2, which is why the server sees two
    // connections for three attempts.
    _provider->FailingCall = 2;
    _provider->Token = "T2";
    Seconds(10);
    EXPECT_EQ(_provider->Calls, 2);
    EXPECT_TRUE(Logged(Platform::LogType::Error,
                       "The reconnection of the event stream to " + StreamUrl() + " failed"));
    EXPECT_TRUE(Logged(Platform::LogType::Error, "No authenticator now."));
    EXPECT_FALSE(facade->IsOpened());
    Seconds(10);
    ASSERT_TRUE(Network([&] { return recorder.Count("open") == 1; }));
    // This first successful open still counts as a reconnection, because it came from a retry and
    // not from Start.
    EXPECT_EQ(recorder.Count("reconnect"), 1U);
    std::vector<Testing::RecordedRequest> connections = RequestsTo(StreamPath);
    ASSERT_EQ(connections.size(), 2U);
    EXPECT_EQ(connections[0].Header("Authorization"), "Bearer T");
    EXPECT_EQ(connections[1].Header("Authorization"), "Bearer T2");
}

TEST_F(SSEFacadeTests, RefusedAsUnauthorisedSignsInOnceBeforeTheNextAttempt) {
    _preferences->SetString(Companion::SavePath::QRSavePath, "Q");
    Platform::Task<bool> signIn = _client->TryAuthenticate("Q", std::nullopt);
    Finish(signIn);
    std::shared_ptr<ISSEFacade> facade = _client->CreateChatSse();
    FacadeRecorder recorder(*facade);
    _streamStatus = 401;
    facade->Start();
    ASSERT_TRUE(Network([&] { return recorder.Count("close") == 1; }));
    // The refusal alone does not sign in again; the renewal waits for the next attempt.
    ASSERT_EQ(RequestsTo("/mobile/sign-in").size(), 1U);

    // Still refused after the new sign-in: later attempts sign in no more.
    for (int attempt = 2; attempt <= 4; ++attempt) {
        Seconds(10);
        ASSERT_TRUE(Network([&] { return recorder.Count("close") == static_cast<std::size_t>(attempt); }));
    }
    // One sign-in made by the test and one renewal before attempt 2; attempts 3 and 4 reuse the
    // renewed token although it is refused as well.
    EXPECT_EQ(RequestsTo("/mobile/sign-in").size(), 2U) << "one sign-in for the refusals in a row";

    _streamStatus = 200;
    Seconds(10);
    ASSERT_TRUE(Network([&] { return recorder.Count("open") == 1; }));
    std::vector<Testing::RecordedRequest> connections = RequestsTo(StreamPath);
    ASSERT_EQ(connections.size(), 5U);
    EXPECT_EQ(connections[0].Header("Authorization"), "Bearer A1");
    for (std::size_t index = 1; index < connections.size(); ++index) {
        EXPECT_EQ(connections[index].Header("Authorization"), "Bearer A2") << "the renewed token";
    }

    // Once open, a later refusal signs in again before the attempt after it.
    _streamStatus = 401;
    // Streams are numbered from 0 and refused connections count, so 4 is the fifth connection, the
    // one that opened. Its end makes the fifth close after four refusals.
    _streams.End(4);
    ASSERT_TRUE(Network([&] { return recorder.Count("close") == 5; }));
    Seconds(10);
    ASSERT_TRUE(Network([&] { return recorder.Count("close") == 6; }));
    EXPECT_EQ(RequestsTo("/mobile/sign-in").size(), 2U);
    // Attempt 6 followed an ordinary close and was refused with A2. The successful open before it
    // allowed a new renewal, so attempt 7 signs in a third time and carries A3.
    Seconds(10);
    ASSERT_TRUE(Network([&] { return RequestsTo(StreamPath).size() == 7U; }));
    EXPECT_EQ(RequestsTo("/mobile/sign-in").size(), 3U);
    EXPECT_EQ(RequestsTo(StreamPath).back().Header("Authorization"), "Bearer A3");
    // Tokens must not reach the log; the renewed one is searched for in each entry.
    for (const Platform::LogEntry& entry : _log.Entries()) {
        EXPECT_EQ(entry.Message.find("A2"), std::string::npos) << entry.Message;
    }
}

TEST_F(SSEFacadeTests, OtherRefusalsSignInNoMore) {
    _streamStatus = 500;
    std::shared_ptr<SSEFacade> facade = MakeFacade();
    FacadeRecorder recorder(*facade);
    facade->Start();
    ASSERT_TRUE(Network([&] { return recorder.Count("close") == 1; }));
    // A renewal would take place just before the second attempt, so that attempt has to finish
    // before the count of 0 means something.
    Seconds(10);
    ASSERT_TRUE(Network([&] { return recorder.Count("close") == 2; }));
    EXPECT_EQ(_provider->Renewals, 0);
}

TEST_F(SSEFacadeTests, RefusesMissingArguments) {
    // A default-constructed address is refused like a missing one, already in the constructor, so
    // no facade exists that could be started without its parts.
    EXPECT_THROW(SSEFacade(Platform::Uri(), _provider, _logger, _transport), Platform::ArgumentNullException);
    try {
        SSEFacade facade(Platform::Uri(StreamUrl()), nullptr, _logger, _transport);
        ADD_FAILURE() << "accepted";
    } catch (const Platform::ArgumentNullException& failure) {
        EXPECT_EQ(failure.ParamName(), "authenticatorProvider");
    }
}

} // namespace

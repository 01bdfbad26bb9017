/*
 * Checks how the push messaging service stores tokens, logs messages and waits for the client's
 * dependency check. The tests play the platform's part by delivering tokens and messages through
 * the push client, then read the result from in-memory preferences, the service's GetToken and the
 * captured log. Initialize has to come first, since it hooks the handlers, and Dispose ends the
 * storing of tokens.
 */
#include "Common/Preferences/IPreferences.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Services/PushMessaging/PushMessagingService.h"
#include "Support/MemoryPreferences.h"
#include "Support/PlayerLoopFixture.h"
#include "Utils/SavePath.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Platform::Task;

class PushMessagingServiceTests : public Testing::PlayerLoopFixture {
protected:
    // Joins all entries so that one search covers the whole log.
    std::string AllLogText() const {
        std::string text;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            text += entry.Message + "\n";
        }
        return text;
    }

    Platform::LogCapture _log;
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    std::shared_ptr<Testing::MemoryPreferences> _preferences = std::make_shared<Testing::MemoryPreferences>();
    std::shared_ptr<Platform::PushClient> _client = std::make_shared<Platform::PushClient>();
    // Declared last because it is built from the three members above, and so it is also destroyed
    // before them.
    Companion::PushMessagingService _service{_logger, _preferences, _client};
};

TEST_F(PushMessagingServiceTests, StoresEachTokenUnderFirebaseTokenWithoutLoggingIt) {
    EXPECT_EQ(_service.GetToken(), std::nullopt) << "no token is ever invented";
    Task<> start = _service.Initialize({});
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(_service.GetToken(), std::nullopt);

    _client->DeliverToken("token-one-7f3a");
    EXPECT_EQ(_preferences->GetString(Companion::SavePath::PushTokenPath, ""), "token-one-7f3a");
    EXPECT_EQ(_service.GetToken(), "token-one-7f3a");
    _client->DeliverToken("token-two-91bc");
    // The first token was read through the constant and this one through the literal key, so
    // changing the constant's text would fail here.
    EXPECT_EQ(_preferences->GetString("FirebaseToken", ""), "token-two-91bc");
    EXPECT_EQ(_service.GetToken(), "token-two-91bc");

    const std::string logged = AllLogText();
    // One entry per token: each arrival is reported, but the checks below make sure its value is
    // not.
    EXPECT_EQ(_log.Entries().size(), 2U);
    EXPECT_EQ(logged.find("token-one"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("token-two"), std::string::npos) << logged;

    _service.Dispose();
    _client->DeliverToken("token-three");
    EXPECT_EQ(_service.GetToken(), "token-two-91bc") << "after Dispose no token is stored";
}

TEST_F(PushMessagingServiceTests, InitializingTwiceSubscribesAndHooksOnce) {
    Task<> first = _service.Initialize({});
    Task<> second = _service.Initialize({});
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(_client->IsSubscribed("all_users_notification"));
    EXPECT_EQ(_client->SubscribeCount(), 1);

    _client->DeliverToken("abc");
    // A handler hooked twice would write the same token twice.
    EXPECT_EQ(_preferences->writes, 1);
    _client->DeliverMessage(Platform::PushMessage{"server", "m1", "Hello", "Bonus", {{"k", "v"}}});
    std::vector<Platform::LogEntry> entries = _log.Entries();
    // Fatal because entries[1] is read next; entry 0 belongs to the token, entry 1 to the message.
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_NE(
        entries[1].Message.find("MessageReceived: From: server, MessageId: m1, Title: Hello, Body: Bonus, "
                                "Data: {k=v}"),
        std::string::npos)
        << entries[1].Message;
}

TEST_F(PushMessagingServiceTests, WaitsForTheDependencyCheckUnlessCancelled) {
    _client->HoldDependencyCheck();
    Task<> waiting = _service.Initialize({});
    // Stepping the loop alone must not finish the wait; only the client's answer or a cancel does.
    Step(3);
    EXPECT_FALSE(waiting.IsCompleted());
    _client->DeliverToken("early");
    EXPECT_EQ(_service.GetToken(), "early") << "the handlers are hooked before the check ends";
    // Even an unavailable status lets Initialize succeed.
    _client->CompleteDependencyCheck(Platform::PushDependencyStatus::UnavailableOther);
    EXPECT_TRUE(waiting.IsCompletedSuccessfully()) << "the check's status is not examined";

    _client->HoldDependencyCheck();
    Platform::CancellationTokenSource source;
    Task<> cancelled = _service.Initialize(source.Token());
    // The cancel ends the task at once, while the check is still held and without a loop step.
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    _client->CompleteDependencyCheck();
}

TEST_F(PushMessagingServiceTests, AnEmptyTokenRemovesTheStoredOne) {
    Task<> start = _service.Initialize({});
    _client->DeliverToken("abc");
    // An empty token deletes the key instead of storing an empty text, so GetToken gives no value.
    _client->DeliverToken("");
    EXPECT_FALSE(_preferences->Has("FirebaseToken"));
    EXPECT_EQ(_service.GetToken(), std::nullopt);
}

} // namespace

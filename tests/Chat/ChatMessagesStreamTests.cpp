/*
 * Drives the event stream, the message repository and the reconnection handler together against
 * the loopback chat server, with time moved by hand. Live events, caught-up history and read marks
 * meet in the one repository, so the tests judge by its ids, its unread count and the requests the
 * server recorded. Waits for the network let no time pass, while waits for a timer step the clock;
 * mixing the two would let delays run out too early.
 */
#include "Chat/ChatMessagesStream.h"
#include "Chat/ChatReconnectionHandler.h"
#include "Chat/ChatServerFixture.h"
#include "Chat/MessagesRepository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ChatTesting::ChatServerFixture;
using Companion::MessageData;
using ::testing::ElementsAreArray;

class ChatMessagesStreamTests : public ChatServerFixture {
protected:
    // The handler goes before the stream it was built on, and both go before the fixture's own
    // parts, since a derived destructor's body runs ahead of the base's.
    ~ChatMessagesStreamTests() override {
        _handler->Dispose();
        _stream->Dispose();
    }

    // Keeps the list's order, so one comparison with a sequence checks order, gaps and duplicates
    // together.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const MessageData& message : _repository->LoadedMessages()) {
            ids.push_back(message.ID);
        }
        return ids;
    }

    // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
    // without its first page.
    void LoadFirstPage() {
        Platform::Task<bool> loading = _repository->TryLoadMoreAsync({});
        Finish(loading);
        ASSERT_TRUE(loading.Result());
    }

    // These three are initialised from top to bottom and the later ones take the earlier ones, so
    // their order must stay. Stream and handler share this one repository.
    std::shared_ptr<Companion::MessagesRepository> _repository =
        std::make_shared<Companion::MessagesRepository>(_client, _textureProvider, _logger);
    std::shared_ptr<Companion::ChatMessagesStream> _stream =
        std::make_shared<Companion::ChatMessagesStream>(_client, _repository, _logger);
    std::shared_ptr<Companion::ChatReconnectionHandler> _handler =
        std::make_shared<Companion::ChatReconnectionHandler>(_stream, _repository, _logger);
};

TEST_F(ChatMessagesStreamTests, RejectsMissingDependenciesByName) {
    struct Case {
        std::shared_ptr<Companion::Client> Client;
        std::shared_ptr<Companion::IMessagesRepository> Repository;
        std::shared_ptr<Companion::ILogger> Logger;
        const char* Name;
    };
    // Each case supplies one argument more than the case before, so the expected name is that of
    // the first missing one: with only the client given, two are null and "messagesRepository" is
    // reported.
    for (const Case& testCase :
         {Case{nullptr, nullptr, nullptr, "client"}, Case{_client, nullptr, nullptr, "messagesRepository"},
          Case{_client, _repository, nullptr, "logger"}}) {
        try {
            Companion::ChatMessagesStream stream(testCase.Client, testCase.Repository, testCase.Logger);
            ADD_FAILURE() << testCase.Name;
        } catch (const Platform::ArgumentNullException& exception) {
            EXPECT_EQ(exception.ParamName(), testCase.Name);
        }
    }
}

TEST_F(ChatMessagesStreamTests, AppendsLiveEventsInOrderDropsAMalformedOneAndStartsOnce) {
    _server.SetUnreadCount(2);
    _stream->Start();
    // The second call must change nothing; the single connection and the single unread-count
    // request checked at the end depend on it.
    _stream->Start();
    ASSERT_TRUE(
        Network([&] { return _server.Connections() == 1 && _repository->UnreadCount().Value() == 2; }));

    _server.Event(0, _server.Add("web", "first").dump());
    // Placed between two good events: the second good one arriving shows that the stream went on,
    // and the count of 2 that the bad one added nothing.
    _server.Event(0, "{not json");
    _server.Event(0, _server.Add("web", "second").dump());
    ASSERT_TRUE(Network([&] { return _repository->LoadedMessages().Count() == 2; }));

    EXPECT_THAT(Ids(), ElementsAreArray({1, 2}));
    EXPECT_EQ(_repository->LoadedMessages()[1].Message, "second");
    EXPECT_EQ(_repository->UnreadCount().Value(), 4) << "the start count plus two live messages";
    Step(5, 0.0);
    EXPECT_EQ(_server.Connections(), 1U);
    EXPECT_EQ(_server.Requests("/mobile/chat/unread-count").size(), 1U);
}

TEST_F(ChatMessagesStreamTests, LiveMessageSeenByTheListIsMarkedRead) {
    _server.AddMany(3);
    LoadFirstPage();
    // The argument is a position in the list, not an id: 2 is the last of three messages, and the
    // 3 reported further down leads to a "last_msg_id" of 4.
    _repository->LastSeenMessageUpdated(2);
    _stream->Start();
    ASSERT_TRUE(Network([&] { return _server.Connections() == 1; }));

    _server.Event(0, _server.Add("web", "are you there?").dump());
    ASSERT_TRUE(Network([&] { return _repository->LoadedMessages().Count() == 4; }));
    EXPECT_EQ(_repository->UnreadCount().Value(), 1);

    _server.SetUnreadCount(1);
    _repository->LastSeenMessageUpdated(3);
    ASSERT_TRUE(Network([&] { return _server.Requests("/mobile/chat/read").size() == 1; }));
    ASSERT_TRUE(Network([&] { return _repository->UnreadCount().Value() == 0; }));
    EXPECT_EQ(nlohmann::json::parse(_server.Requests("/mobile/chat/read")[0].Body)["last_msg_id"], 4);
}

TEST_F(ChatMessagesStreamTests, ReconnectionCatchesUpOnMissedMessagesWithoutDuplicates) {
    _server.AddMany(5);
    LoadFirstPage();
    _handler->Initialize();
    _stream->Start();
    ASSERT_TRUE(Network([&] { return _server.Connections() == 1; }));
    // Loading the first page has already asked for history, so this baseline lets the check at the
    // end count the catch-up's request alone.
    const std::size_t pagesBefore = _server.Requests("/mobile/chat/history").size();

    // Missed while the stream is down; the last one also comes live later.
    _server.AddMany(2);
    // Gets id 8, after five loaded and two missed messages. It reaches the client twice, through
    // the catch-up and as a live event on the new connection, and must be listed once.
    const nlohmann::json overlapping = _server.Add("web", "sent while down");
    _server.SetUnreadCount(3);
    _server.EndStream(0);
    // The close travels over the network first: no time passes until the
    // client has seen it, so neither the watchdog nor the reconnection delay
    // runs against it.
    ASSERT_TRUE(Network([&] { return LogCount("Connection closed") == 1; })) << "the close never arrived";
    EXPECT_EQ(LogCount("Try reconnect sse"), 0U);
    // Now the reconnection delay (10 s) runs out on the manual clock alone,
    // then its connection is waited for without time passing.
    ASSERT_TRUE(StepUntil([&] { return LogCount("Try reconnect sse") == 1; }, 20'000, 0.001))
        << "no reconnection was due";
    ASSERT_TRUE(Network([&] { return _server.Connections() == 2; })) << "no reconnection";
    // The server numbers connections by arrival, so 1 is the reconnection, while 0 is the stream
    // ended above.
    _server.Event(1, overlapping.dump());
    ASSERT_TRUE(Network([&] { return _server.Requests("/mobile/chat/read").size() == 1; }));
    ASSERT_TRUE(Network([&] { return _repository->UnreadCount().Value() == 0; }));
    // Leaves room for a late duplicate or a second history request to show up before the final
    // counts are read.
    Step(10, 0.0);

    EXPECT_THAT(Ids(), ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(_server.Requests("/mobile/chat/history").size(), pagesBefore + 1);
    EXPECT_EQ(nlohmann::json::parse(_server.Requests("/mobile/chat/read")[0].Body)["last_msg_id"], 8);
    EXPECT_EQ(_repository->UnreadCount().Value(), 0);
}

TEST_F(ChatMessagesStreamTests, CatchUpRunsNeverOverlapAndAFailedRunLetsTheNextOneStart) {
    _server.AddMany(2);
    LoadFirstPage();
    _server.FailNextHistoryPages(1);

    Platform::Task<> first = _handler->OnReconnect();
    // Called while the first run is still unfinished, so it returns an already completed task and
    // leaves a warning in the log instead of starting a second run.
    Platform::Task<> overlapping = _handler->OnReconnect();
    EXPECT_TRUE(overlapping.IsCompletedSuccessfully());
    Finish(first);
    EXPECT_TRUE(first.IsFaulted());
    int warnings = 0;
    for (const Platform::LogEntry& entry : _log.Entries()) {
        warnings +=
            entry.Message.find("Messages sync process has already been started!") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);

    Platform::Task<> next = _handler->OnReconnect();
    Finish(next);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    // One request each from the first page, the failed run and the run after it; the overlapping
    // call sent none. The server records a request even when it answers with a failure.
    EXPECT_EQ(_server.Requests("/mobile/chat/history").size(), 3U);
}

TEST_F(ChatMessagesStreamTests, DisposingTheStreamClosesTheConnectionForGood) {
    _stream->Start();
    ASSERT_TRUE(Network([&] { return _server.Connections() == 1; }));
    _stream->Dispose();

    _server.Event(0, _server.Add("web", "too late").dump());
    // The condition never holds, so all 120 steps of half a second are taken: a full minute, well
    // past the reconnection delay of 10 s.
    StepUntil([] { return false; }, 120, 0.5);
    EXPECT_EQ(_server.Connections(), 1U) << "no watchdog or reconnection outlives the stream";
    EXPECT_EQ(_repository->LoadedMessages().Count(), 0U);
}

} // namespace

/*
 * Checks the message list behind the chat against the loopback server: paging through history,
 * live additions, unread counting, marking as read and catching up after a reconnect. History
 * pages and live messages feed the same list, may overlap and may arrive in any order, yet the
 * list has to hold each id once and in ascending order. The server numbers messages from 1 in the
 * order they are added, so most expectations are plain id ranges. Cases that need fresh numbering
 * or their own request record build a separate server and client.
 */
#include "Chat/ChatServerFixture.h"
#include "Chat/MessagesRepository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ChatTesting::ChatServerFixture;
using Companion::ChatMessageResponseSchema;
using Companion::MessageData;
using Companion::MessagesRepository;
using ::testing::ElementsAreArray;

// Both ends are included: Range(6, 20) has 15 ids. The result is empty when last is below first.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

ChatMessageResponseSchema Schema(const nlohmann::json& json) {
    return json.get<ChatMessageResponseSchema>();
}

class MessagesRepositoryTests : public ChatServerFixture {
protected:
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const MessageData& message : _repository->LoadedMessages()) {
            ids.push_back(message.ID);
        }
        return ids;
    }

    // Asks for one more page and returns false when the history is exhausted. A failed request is
    // rethrown by Result, so a test that expects a failure calls TryLoadMoreAsync itself.
    bool LoadMore() {
        Platform::Task<bool> loading = _repository->TryLoadMoreAsync({});
        Finish(loading);
        return loading.Result();
    }

    // Delivers a message the way the event stream would, and rethrows a failure. The isUser flag
    // marks it as the user's own, which affects the unread count and the sent-message
    // announcement.
    void Append(const nlohmann::json& message, bool isUser = false) {
        Platform::Task<> adding = _repository->AddToEnd(Schema(message), {}, isUser);
        Finish(adding);
        adding.Result();
    }

    std::shared_ptr<MessagesRepository> _repository =
        std::make_shared<MessagesRepository>(_client, _textureProvider, _logger);
};

TEST_F(MessagesRepositoryTests, PagesHistoryFifteenAtATimeOldestFirstUntilTheCursorRunsOut) {
    _server.AddMany(20);
    std::vector<bool> loadingSeen;
    auto subscription =
        _repository->ShouldShowLoading().Subscribe([&](bool value) { loadingSeen.push_back(value); });

    EXPECT_TRUE(LoadMore());
    // The leading false is the current value, handed over on subscribing. The page itself adds
    // true and then false.
    EXPECT_THAT(loadingSeen, ElementsAreArray({false, true, false}));
    // The newest 15 of 20 messages come first, as ids 6 to 20. The oldest id held, 6, is the next
    // request's cursor, and the second page brings 1 to 5 in front of them.
    EXPECT_THAT(Ids(), ElementsAreArray(Range(6, 20)));

    EXPECT_TRUE(LoadMore());
    EXPECT_THAT(Ids(), ElementsAreArray(Range(1, 20)));
    EXPECT_THAT(loadingSeen, ElementsAreArray({false, true, false}))
        << "only the first page shows the spinner";

    // The second page reached the oldest message, so this call answers from what the repository
    // already knows.
    EXPECT_FALSE(LoadMore());
    std::vector<ChatTesting::Seen> pages = _server.Requests("/mobile/chat/history");
    ASSERT_EQ(pages.size(), 2U) << "an exhausted history sends nothing";
    EXPECT_EQ(pages[0].Query, (std::map<std::string, std::string>{{"limit", "15"}}));
    EXPECT_EQ(pages[1].Query, (std::map<std::string, std::string>{{"limit", "15"}, {"cursor", "6"}}));
    subscription.Dispose();
}

TEST_F(MessagesRepositoryTests, FailedPageClearsTheSpinnerAndIsAskedForAgain) {
    _server.AddMany(3);
    _server.FailNextHistoryPages(1);

    Platform::Task<bool> failing = _repository->TryLoadMoreAsync({});
    Finish(failing);
    // The failure reaches the caller through the task, but it must leave no spinner and no
    // half-filled list behind.
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_FALSE(_repository->ShouldShowLoading().Value());
    EXPECT_TRUE(_repository->LoadedMessages().Count() == 0);

    EXPECT_TRUE(LoadMore());
    EXPECT_THAT(Ids(), ElementsAreArray(Range(1, 3)));
    std::vector<ChatTesting::Seen> pages = _server.Requests("/mobile/chat/history");
    ASSERT_EQ(pages.size(), 2U);
    // Equal queries mean that the retry starts from the same place, so no messages are skipped.
    EXPECT_EQ(pages[1].Query, pages[0].Query) << "the cursor did not move past the failed page";
    EXPECT_FALSE(LoadMore());
}

TEST_F(MessagesRepositoryTests, BrokenImageKeepsItsTextAndNeverDropsThePage) {
    // The ids are 1 to 5 in this order. Only id 2 has a picture that loads: id 3 points to one the
    // server does not have, and id 4 has an empty address.
    _server.Add("web", "first");
    _server.Add("web", "a picture", "image", _server.Url("/images/ok.png"));
    _server.Add("web", "a lost picture", "image", _server.Url("/images/missing.png"));
    _server.Add("web", "not even an address", "image", "");
    _server.Add("web", "last");

    EXPECT_TRUE(LoadMore());
    ASSERT_THAT(Ids(), ElementsAreArray(Range(1, 5)));
    const auto& messages = _repository->LoadedMessages();
    EXPECT_EQ(messages[0].Image, nullptr);
    ASSERT_NE(messages[1].Image, nullptr);
    EXPECT_EQ(messages[1].Image->GetRect().Width, 40);
    EXPECT_EQ(messages[1].Image->GetRect().Height, 20);
    // Indexes 2 and 3 are ids 3 and 4. They keep their image type and their text, and only the
    // picture is null.
    for (std::size_t broken : {2U, 3U}) {
        EXPECT_EQ(messages[broken].Image, nullptr);
        EXPECT_EQ(messages[broken].MessageType, Companion::EMessageContentType::Image);
        EXPECT_FALSE(messages[broken].Message.empty());
    }
    // Each picture that fails leaves one warning, so the two broken messages give two.
    int warnings = 0;
    for (const Platform::LogEntry& entry : _log.Entries()) {
        warnings += entry.Type == Platform::LogType::Warning &&
                    entry.Message.find("could not be loaded") != std::string::npos;
    }
    EXPECT_EQ(warnings, 2);
}

TEST_F(MessagesRepositoryTests, ConvertsTheServerRecordWithHistoryHints) {
    _server.Add("web", "hello");
    EXPECT_TRUE(LoadMore());
    Append(_server.Add("mobile", "hi back"));

    const MessageData& history = _repository->LoadedMessages()[0];
    EXPECT_EQ(history.ID, 1);
    EXPECT_EQ(history.DeviceID, 9);
    EXPECT_EQ(history.ManagerID, 4);
    EXPECT_EQ(history.Sender, "web");
    EXPECT_EQ(history.MessageType, Companion::EMessageContentType::Text);
    EXPECT_EQ(history.Message, "hello");
    EXPECT_EQ(history.CreatedAtDateTime(), Platform::DateTime(2026, 3, 1, 10, 1, 0));
    // The two hints depend on how a message came in: one from a history page has FreezeEndEdge
    // set, a live one does not, and both keep the velocity.
    EXPECT_TRUE(history.FreezeEndEdge);
    EXPECT_TRUE(history.KeepVelocityOnCountChange);
    const MessageData& live = _repository->LoadedMessages()[1];
    EXPECT_FALSE(live.FreezeEndEdge);
    EXPECT_TRUE(live.KeepVelocityOnCountChange);
}

// Before any history is loaded, the count is the server's start value plus one for each live
// message. After the first page it follows from the last read position in the list.
TEST_F(MessagesRepositoryTests, UnreadCountFollowsTheStartCountThenTheLastReadIndex) {
    _server.SetUnreadCount(3);
    Platform::Task<> starting = _repository->StartAsync({});
    Finish(starting);
    std::vector<int> announced;
    auto subscription =
        _repository->UserSendedMessage().Subscribe([&](int index) { announced.push_back(index); });

    // Inside this test the name Step means this struct and hides the fixture's frame-stepping
    // method.
    struct Step {
        const char* Name;
        std::function<void()> Act;
        int Unread;
    };
    // The steps build on each other and must stay in this order. The start count 3 grows to 4 and
    // 5 with a and b. The first page brings those two again and marks them as read, but the
    // published value stays 5 until the next message. Then c at index 2 is the only one after the
    // last read index 1, giving 1, and the user's own d moves that index to the end, giving 0.
    const std::vector<Step> steps{
        {"start count", [] {}, 3},
        {"live before history", [&] { Append(_server.Add("web", "a")); }, 4},
        {"second live before history", [&] { Append(_server.Add("web", "b")); }, 5},
        {"first page counts all held as read", [&] { LoadMore(); }, 5},
        {"live after history", [&] { Append(_server.Add("web", "c")); }, 1},
        {"own message counts as read", [&] { Append(_server.Add("mobile", "d"), true); }, 0},
    };
    for (const Step& step : steps) {
        step.Act();
        EXPECT_EQ(_repository->UnreadCount().Value(), step.Unread) << step.Name;
    }
    // Only the user's own message is announced, by its index: d is the fourth in the list.
    EXPECT_THAT(announced, ElementsAreArray({3}));
    EXPECT_THAT(Ids(), ElementsAreArray(Range(1, 4)))
        << "live messages overlapping the first page appear once";
    subscription.Dispose();
}

TEST_F(MessagesRepositoryTests, SeeingTheNewestUnreadMessageMarksItReadOnce) {
    _server.AddMany(3);
    EXPECT_TRUE(LoadMore());
    Append(_server.Add("web", "new"));
    ASSERT_EQ(_repository->UnreadCount().Value(), 1);
    _server.SetUnreadCount(1);

    // Index -1 stands for no visible row, and index 2 is the last message already read. Neither
    // reaches the unread one at index 3.
    _repository->LastSeenMessageUpdated(-1);
    _repository->LastSeenMessageUpdated(2);
    Step(3, 0.0);
    // The unread count is the first thing asked for when marking as read, so an empty record here
    // shows that marking has not even begun.
    EXPECT_TRUE(_server.Requests("/mobile/chat/unread-count").empty())
        << "the newest message is not seen yet";

    // The second call comes with no frame in between, while the first is still under way, and must
    // not start another read request.
    _repository->LastSeenMessageUpdated(3);
    _repository->LastSeenMessageUpdated(3);
    ASSERT_TRUE(Network([&] { return _server.Requests("/mobile/chat/read").size() == 1; }));
    ASSERT_TRUE(Network([&] { return _repository->UnreadCount().Value() == 0; }));
    // Leaves room for a second read request to arrive before they are counted.
    Step(20, 0.0);
    std::vector<ChatTesting::Seen> reads = _server.Requests("/mobile/chat/read");
    ASSERT_EQ(reads.size(), 1U);
    // The request carries the message's id, not its index: index 3 holds id 4.
    EXPECT_EQ(nlohmann::json::parse(reads[0].Body), nlohmann::json({{"last_msg_id", 4}}));
}

TEST_F(MessagesRepositoryTests, ReadMessagesSendsNothingWhenNothingIsUnreadOrHeld) {
    struct Case {
        const char* Name;
        int ServerCount;
        bool HoldMessages;
    };
    for (const Case& testCase : {Case{"nothing unread", 0, true}, Case{"empty list", 2, false}}) {
        // A new repository for each case, so the message held in the first does not fill the
        // second's empty list. The server is shared, and one check at the end covers both cases.
        auto repository = std::make_shared<MessagesRepository>(_client, _textureProvider, _logger);
        if (testCase.HoldMessages) {
            Platform::Task<> adding = repository->AddToEnd(Schema(_server.Add("web", "x")), {}, false);
            Finish(adding);
        }
        _server.SetUnreadCount(testCase.ServerCount);
        Platform::Task<> reading = repository->ReadMessagesAsync({});
        Finish(reading);
        reading.Result();
        // Even when no read request is sent, the repository takes over the count the server
        // reported.
        EXPECT_EQ(repository->UnreadCount().Value(), testCase.ServerCount) << testCase.Name;
    }
    EXPECT_TRUE(_server.Requests("/mobile/chat/read").empty());
}

TEST_F(MessagesRepositoryTests, ResynchronisationCatchesUpInOrderWithoutDuplicates) {
    struct Case {
        const char* Name;
        int Held;
        int Missed;
        std::vector<std::map<std::string, std::string>> Pages;
    };
    // In the first case the server ends up with ids 1 to 46, counting the live one. Pages of 10
    // bring 46 to 37, 36 to 27 and 26 to 17, and the third reaches the held id 20, so no fourth is
    // asked for. In the second case all 8 messages fit into one page, which leaves no cursor to
    // follow.
    const std::vector<Case> cases{
        {"25 missed: pages of 10 until the held id",
         20,
         25,
         {{{"limit", "10"}}, {{"limit", "10"}, {"cursor", "37"}}, {{"limit", "10"}, {"cursor", "27"}}}},
        {"ends where the server holds nothing older", 3, 4, {{{"limit", "10"}}}},
    };
    for (const Case& testCase : cases) {
        // A separate server for each case starts the ids at 1 again and keeps the request records
        // apart.
        ChatTesting::ChatServer server;
        auto configuration = std::make_shared<ChatTesting::FixedApiConfiguration>(server.BaseUrl());
        auto apiServer = std::make_shared<Companion::Server>(_pool, _serializer, _httpClient, configuration);
        auto client = std::make_shared<Companion::Client>(apiServer, _logger, _pool, _preferences,
                                                          _serializer, configuration, _transport);
        auto repository = std::make_shared<MessagesRepository>(client, _textureProvider, _logger);
        server.AddMany(testCase.Held);
        // Loads just enough pages of 15 to hold everything: two for 20 messages, one for 3.
        for (int page = 0; page * 15 < testCase.Held; ++page) {
            Platform::Task<bool> loading = repository->TryLoadMoreAsync({});
            Finish(loading);
        }
        server.AddMany(testCase.Missed);
        const int newest = testCase.Held + testCase.Missed;
        // The pages loaded so far are counted, so that only those of the catching up are compared
        // below.
        const std::size_t pagesBefore = server.Requests("/mobile/chat/history").size();

        // A missed message also comes in live while the first page is on its way.
        const nlohmann::json liveMessage = server.Add("web", "live");
        // Catching up starts first and the live message is added before its reply is handled. Both
        // bring the same newest id, which must end up in the list once.
        Platform::Task<> catchingUp = repository->LoadMoreAfterReconnectAsync({});
        Platform::Task<> live = repository->AddToEnd(Schema(liveMessage), {}, false);
        Finish(live);
        Finish(catchingUp);
        catchingUp.Result();

        std::vector<int> ids;
        for (const MessageData& message : repository->LoadedMessages()) {
            ids.push_back(message.ID);
        }
        // One above `newest`, because the live message took the next id.
        EXPECT_THAT(ids, ElementsAreArray(Range(1, newest + 1))) << testCase.Name;
        std::vector<ChatTesting::Seen> pages = server.Requests("/mobile/chat/history");
        std::vector<std::map<std::string, std::string>> queries;
        for (std::size_t index = pagesBefore; index < pages.size(); ++index) {
            queries.push_back(pages[index].Query);
        }
        EXPECT_EQ(queries, testCase.Pages) << testCase.Name;
    }
}

// With an empty list there is no held id to catch up to. The messages are left to the normal
// loading of history.
TEST_F(MessagesRepositoryTests, ResynchronisationBeforeAnythingIsShownFetchesNothing) {
    _server.AddMany(5);
    Platform::Task<> catchingUp = _repository->LoadMoreAfterReconnectAsync({});
    Finish(catchingUp);
    catchingUp.Result();
    EXPECT_EQ(_repository->LoadedMessages().Count(), 0U);
    EXPECT_TRUE(_server.Requests("/mobile/chat/history").empty());
}

} // namespace

namespace {

TEST_F(MessagesRepositoryTests, ListStaysInServerOrderWhateverTheArrivalOrder) {
    struct Case {
        const char* Name;
        // Messages the stream delivers before the first history page, by
        // their offset from the first of three new messages.
        std::vector<int> LiveBefore;
        // Delivered after the first history page, with the same offsets as above.
        std::vector<int> LiveAfter;
    };
    // Four old messages take ids 1 to 4, so N is 5 and offsets 0, 1 and 2 are ids 5, 6 and 7. In
    // the second case id 6 is held alone until the page puts 5 before it and 7 after it.
    const std::vector<Case> cases{
        {"live N held, the page brings N and N + 1", {0}, {}},
        {"live N + 1 held, the page brings N and N + 1", {1}, {}},
        {"live messages out of order after the page", {}, {2, 1}},
        {"live N + 2 before, N after", {2}, {0}},
    };
    for (const Case& testCase : cases) {
        ChatTesting::ChatServer server;
        auto configuration = std::make_shared<ChatTesting::FixedApiConfiguration>(server.BaseUrl());
        auto apiServer = std::make_shared<Companion::Server>(_pool, _serializer, _httpClient, configuration);
        auto client = std::make_shared<Companion::Client>(apiServer, _logger, _pool, _preferences,
                                                          _serializer, configuration, _transport);
        auto repository = std::make_shared<MessagesRepository>(client, _textureProvider, _logger);
        server.AddMany(4);
        std::vector<nlohmann::json> fresh;
        // All three are on the server before the page is requested, and a page of 15 holds all
        // seven messages. Whatever is delivered after it is therefore a repeat and must change
        // nothing.
        for (int index = 0; index < 3; ++index) {
            fresh.push_back(server.Add("web", "new " + std::to_string(index)));
        }
        const auto deliver = [&](const std::vector<int>& offsets) {
            for (int offset : offsets) {
                Platform::Task<> adding = repository->AddToEnd(Schema(fresh[offset]), {}, false);
                Finish(adding);
                adding.Result();
            }
        };
        deliver(testCase.LiveBefore);
        Platform::Task<bool> loading = repository->TryLoadMoreAsync({});
        Finish(loading);
        ASSERT_TRUE(loading.Result()) << testCase.Name;
        deliver(testCase.LiveAfter);

        std::vector<int> ids;
        for (const MessageData& message : repository->LoadedMessages()) {
            ids.push_back(message.ID);
        }
        // The same list is expected from each case, so both a wrong position and a duplicate would
        // show.
        EXPECT_THAT(ids, ElementsAreArray(Range(1, 7))) << testCase.Name;
    }
}

} // namespace

/*
 * Drives the real chat, its message repository and its event stream against the loopback server,
 * and checks what was posted, what is shown and what the observables announce. Texts given to
 * SendMessage wait in a queue, go out one by one and enter the repository's list only with the
 * server's reply, so the tests compare two lists: requests received and messages held. Time moves
 * only when a test steps frames. Zero-length frames let network replies in, while longer ones also
 * run down retry waits and the manager poll's delay.
 */
#include "Chat/Chat.h"
#include "Chat/ChatMessagesStream.h"
#include "Chat/ChatServerFixture.h"
#include "Chat/MessagesRepository.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Platform/Async/Time.h"
#include "Platform/Device/Keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ChatTesting::ChatServerFixture;
using Companion::MessageData;
using ::testing::ElementsAreArray;

// The members share ownership of the base fixture's client and texture provider. They are
// destroyed before the base destructor's body runs, and its wait for both to expire can end only
// because of that.
class ChatTests : public ChatServerFixture {
protected:
    ~ChatTests() override {
        _chat->Dispose();
        _stream->Dispose();
        // The height is set through a static call, so it would carry over into the next test.
        Platform::Keyboard::SetHeight(0);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const MessageData& message : _repository->LoadedMessages()) {
            texts.push_back(message.Message);
        }
        return texts;
    }
    // Has one entry for each request that reached the send route, including those the server
    // answered with an error. A text that needed two attempts is therefore listed twice, while
    // Texts shows it once.
    std::vector<std::string> Posted() const {
        std::vector<std::string> texts;
        for (const ChatTesting::Seen& seen : _server.Requests("/mobile/chat/send_message")) {
            texts.push_back(nlohmann::json::parse(seen.Body).value("text", ""));
        }
        return texts;
    }
    std::size_t ManagerRequests() const { return _server.Requests("/mobile/chat/manager/info").size(); }

    std::shared_ptr<Companion::ChatParameters> _parameters = std::make_shared<Companion::ChatParameters>();
    std::shared_ptr<Companion::MessagesRepository> _repository =
        std::make_shared<Companion::MessagesRepository>(_client, _textureProvider, _logger);
    std::shared_ptr<Companion::ChatMessagesStream> _stream =
        std::make_shared<Companion::ChatMessagesStream>(_client, _repository, _logger);
    std::shared_ptr<Companion::Chat> _chat =
        std::make_shared<Companion::Chat>(_client, _repository, _stream, _parameters, _logger);
};

TEST_F(ChatTests, PostsQueuedTextsOneAtATimeInOrderAndShowsEachWithItsReply) {
    std::vector<int> announced;
    auto subscription = _chat->UserSendedMessage().Subscribe([&](int index) { announced.push_back(index); });

    // The sends are started without waiting in between, so the second and third texts are queued
    // while the first is still unanswered.
    std::vector<Platform::Task<>> sends;
    for (const char* text : {"my card was declined", "second thought", "third"}) {
        sends.push_back(_chat->SendMessage(text, {}));
    }
    EXPECT_TRUE(Texts().empty()) << "nothing is shown before the server's reply";
    for (const Platform::Task<>& send : sends) {
        Finish(send);
        EXPECT_TRUE(send.IsCompletedSuccessfully());
    }

    EXPECT_THAT(Posted(), ElementsAreArray({"my card was declined", "second thought", "third"}));
    EXPECT_THAT(Texts(), ElementsAreArray({"my card was declined", "second thought", "third"}));
    // Each announced number is the zero-based position of the sent message in the list.
    EXPECT_THAT(announced, ElementsAreArray({0, 1, 2}));
    // The fixture logs at the Verbose level, so this covers the detailed lines too: neither the
    // message body, the access token nor the stored QR text may appear in them.
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("declined"), std::string::npos) << "a message body in the log: " << line;
        EXPECT_EQ(line.find(ChatTesting::AccessToken), std::string::npos) << "a token in the log: " << line;
        EXPECT_EQ(line.find("qr-5d0e44b8"), std::string::npos) << "a QR text in the log: " << line;
    }
    subscription.Dispose();
}

// Sends a, b, c while the server fails the first posts with `status`; then
// steps frames of 1/60 s until every send has ended.
struct SendFailureCase {
    const char* Name;
    // Counts failed posts, not failed texts: the server answers this many requests with Status and
    // accepts the following ones.
    int Failures;
    int Status;
    // Also true where the server refuses a text: the text is dropped, yet its sender's task
    // completes without an error.
    bool CallersSucceed;
    std::vector<std::string> Posted;
    std::vector<std::string> Shown;
};

class ChatSendFailureTests : public ChatTests, public ::testing::WithParamInterface<SendFailureCase> {};

TEST_P(ChatSendFailureTests, RetriesWhatFailedOnTheWayDropsWhatWasRefusedAndKeepsTheOrder) {
    const SendFailureCase& testCase = GetParam();
    _server.FailNextSends(testCase.Failures, testCase.Status);
    std::vector<Platform::Task<>> sends;
    for (const char* text : {"a", "b", "c"}) {
        sends.push_back(_chat->SendMessage(text, {}));
    }
    for (const Platform::Task<>& send : sends) {
        // Retry waits run on the loop's time, so frames need a real length here. With the
        // zero-length frames of Finish a wait would never run out.
        ASSERT_TRUE(StepUntil([&] { return send.IsCompleted(); }, 400'000, 1.0 / 60))
            << "the send never ended";
        EXPECT_EQ(send.IsCompletedSuccessfully(), testCase.CallersSucceed);
    }
    EXPECT_THAT(Posted(), ElementsAreArray(testCase.Posted));
    EXPECT_THAT(Texts(), ElementsAreArray(testCase.Shown));
    for (const std::string& line : LogLines()) {
        // The quotes are part of the search: a bare letter a would match almost any log line.
        EXPECT_EQ(line.find("\"a\""), std::string::npos) << "a message body in the log: " << line;
    }
}

// A text gets four attempts. Statuses 408, 429, 500 and 503 are retried, so three failures give
// four posts of "a" and then b and c. Statuses 400 and 403 drop "a" after one post and the queue
// moves on. With four failures the attempts are used up: b and c are never posted, and all three
// callers get the failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatSendFailureTests,
    ::testing::Values(
        SendFailureCase{"OneServerError", 1, 500, true, {"a", "a", "b", "c"}, {"a", "b", "c"}},
        SendFailureCase{"ThreeServerErrors", 3, 503, true, {"a", "a", "a", "a", "b", "c"}, {"a", "b", "c"}},
        SendFailureCase{"TooManyRequests", 2, 429, true, {"a", "a", "a", "b", "c"}, {"a", "b", "c"}},
        SendFailureCase{"RequestTimeout", 1, 408, true, {"a", "a", "b", "c"}, {"a", "b", "c"}},
        SendFailureCase{"Refused", 1, 400, true, {"a", "b", "c"}, {"b", "c"}},
        SendFailureCase{"Forbidden", 1, 403, true, {"a", "b", "c"}, {"b", "c"}},
        SendFailureCase{"FailsEveryAttempt", 4, 500, false, {"a", "a", "a", "a"}, {}}),
    [](const ::testing::TestParamInfo<SendFailureCase>& info) { return std::string(info.param.Name); });

// Giving up on a text does not remove it from the queue. It keeps its place, and the queue rests
// until another send starts it again.
TEST_F(ChatTests, TextThatFailedEveryAttemptStaysFirstAndTheNextSendPostsTheWholeQueueInOrder) {
    _server.FailNextSends(4);
    std::vector<Platform::Task<>> sends;
    for (const char* text : {"a", "b", "c"}) {
        sends.push_back(_chat->SendMessage(text, {}));
    }
    for (const Platform::Task<>& send : sends) {
        ASSERT_TRUE(StepUntil([&] { return send.IsCompleted(); }, 400'000, 1.0 / 60));
        EXPECT_TRUE(send.IsFaulted()) << "every waiting caller hears the failure";
    }
    EXPECT_TRUE(Texts().empty());

    // The four failures are used up by now, so no retry wait is needed and the zero-length frames
    // of Finish are enough.
    Platform::Task<> next = _chat->SendMessage("d", {});
    Finish(next);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    // The first four posts of "a" are the failed attempts. The fifth belongs to the new run, which
    // then takes b, c and d in the order they were queued.
    EXPECT_THAT(Posted(), ElementsAreArray({"a", "a", "a", "a", "a", "b", "c", "d"}));
    EXPECT_THAT(Texts(), ElementsAreArray({"a", "b", "c", "d"}));
}

TEST_F(ChatTests, RetryWaitsGrowBetweenAttempts) {
    _server.FailNextSends(3);
    Platform::Task<> send = _chat->SendMessage("a", {});
    // Attempts at about 0 s, 1 s, 3 s and 7 s of unscaled time.
    const auto postsAfter = [&](double seconds) {
        // Moves unscaled time on by `seconds` in frames of 0.05 s and then counts the posts.
        // Network runs before each step and once more at the end, so that the count is taken after
        // it.
        const double end = Platform::Time::UnscaledTime() + seconds;
        while (Platform::Time::UnscaledTime() < end) {
            Network([&] { return true; });
            Step(1, 0.05);
        }
        Network([&] { return true; });
        return Posted().size();
    };
    // The measurement starts once the first post has arrived. The wait before the second is about
    // 1 s, so 0.9 s later there must still be one.
    ASSERT_TRUE(Network([&] { return Posted().size() == 1; }));
    EXPECT_EQ(postsAfter(0.9), 1U);
    // The step inside the condition is what moves time on, because Network's own frames have zero
    // length.
    ASSERT_TRUE(Network([&] {
        Step(1, 0.05);
        return Posted().size() == 2;
    }));
    // The second post came at about 1 s and the third is due near 3 s, so 1.8 s after the second
    // there are still two. A constant wait of 1 s would have given a third by now.
    EXPECT_EQ(postsAfter(1.8), 2U) << "the second wait is longer than the first";
    ASSERT_TRUE(StepUntil([&] { return send.IsCompleted(); }, 400'000, 1.0 / 60));
    EXPECT_TRUE(send.IsCompletedSuccessfully());
    // Three failed attempts and the one that succeeded.
    EXPECT_EQ(Posted().size(), 4U);
}

TEST_F(ChatTests, EmptyTextFailsAndPostsNothing) {
    Platform::Task<> send = _chat->SendMessage("", {});
    // The task has failed before any frame is stepped: the argument is checked at the call, ahead
    // of the queue.
    ASSERT_TRUE(send.IsFaulted());
    try {
        send.Result();
        // Reached only if Result returns normally, which would otherwise let the test pass without
        // an exception.
        ADD_FAILURE();
    } catch (const Platform::ArgumentException& exception) {
        EXPECT_EQ(exception.BareMessage(), "Can not be null or empty");
        EXPECT_EQ(exception.ParamName(), "viewMessage");
    }
    Step(5, 0.0);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ChatTests, PollsTheManagerAtOnceThenEveryDelayWhileOpen) {
    std::vector<std::string> names;
    auto subscription =
        _chat->ManagerData().Subscribe([&](const std::optional<Companion::ManagerData>& data) {
            if (data) {
                names.push_back(data->Fullname);
            }
        });
    _server.SetUnreadCount(3);
    _chat->Start();
    // The start's other calls (the event stream, the unread count) have
    // ended too before any time passes.
    ASSERT_TRUE(Network([&] {
        return names.size() == 1 && LogCount("Connection opened") == 1 &&
               _repository->UnreadCount().Value() == 3;
    }));
    EXPECT_EQ(names[0], "Mara Lind");
    EXPECT_EQ(_chat->ManagerData().Value()->OnlineDate,
              Platform::DateTime(2026, 3, 1, 11, 58, 0, Platform::DateTimeKind::Utc).Ticks());

    // The next poll is not due after 299 s but has gone out after 301 s, which brackets the delay
    // from both sides.
    Step(299, 1.0);
    EXPECT_EQ(ManagerRequests(), 1U);
    Step(2, 1.0);
    ASSERT_TRUE(Network([&] { return names.size() == 2; })) << "every reply notifies, equal or not";

    _chat->Close();
    // 700 s would hold two more polls if Close had left the polling alive.
    Step(700, 1.0);
    EXPECT_EQ(ManagerRequests(), 2U);

    // A second Start without Close replaces the poll.
    _chat->Start();
    ASSERT_TRUE(Network([&] { return names.size() == 3; }));
    _chat->Start();
    ASSERT_TRUE(Network([&] { return names.size() == 4; }));
    const std::size_t polled = ManagerRequests();
    // Just over one delay passes after the double Start. Two polls running side by side would add
    // two requests, so the count may rise by one only.
    Step(301, 1.0);
    ASSERT_TRUE(Network([&] { return names.size() == 5; }));
    // Gives a second request some frames to show up before the count is compared.
    Step(20, 0.0);
    EXPECT_EQ(ManagerRequests(), polled + 1);

    _chat->Close();
    for (int opening = 0; opening < 10; ++opening) {
        const std::size_t cards = names.size();
        _chat->Start();
        // Each opening polls at once. Waiting for its reply before Close makes sure that the poll
        // had really started.
        ASSERT_TRUE(Network([&] { return names.size() == cards + 1; }));
        _chat->Close();
    }
    const std::size_t afterOpenings = ManagerRequests();
    Step(700, 1.0);
    EXPECT_EQ(ManagerRequests(), afterOpenings) << "no poll outlives the last Close";
    subscription.Dispose();
}

TEST_F(ChatTests, MeasuresTheKeyboardOnceAndDropsTheChatWhenFocusIsLost) {
    std::vector<int> heights;
    std::vector<bool> quickBar;
    auto heightSubscription =
        _chat->MoveChatObservable().Subscribe([&](int height) { heights.push_back(height); });
    auto barSubscription = _chat->ChangeQuickMessagePanelVisibilityObservable().Subscribe(
        [&](bool visible) { quickBar.push_back(visible); });

    Platform::Keyboard::SetHeight(800);
    Platform::Task<> up = _chat->MoveChat(true);
    EXPECT_TRUE(heights.empty()) << "waits for the end of the frame";
    Step(1, 0.0);
    ASSERT_TRUE(up.IsCompletedSuccessfully());

    // The height changes to 500, yet the second move still announces 800: the first measurement is
    // kept and used again.
    Platform::Keyboard::SetHeight(500);
    Platform::Task<> upAgain = _chat->MoveChat(true);
    Step(1, 0.0);
    Platform::Task<> down = _chat->MoveChat(false);
    Step(1, 0.0);

    // Moving down announces 0 whatever was measured. The quick message panel is hidden while the
    // chat is up and comes back when it goes down.
    EXPECT_THAT(heights, ElementsAreArray({800, 800, 0}));
    EXPECT_THAT(quickBar, ElementsAreArray({false, false, true}));
    heightSubscription.Dispose();
    barSubscription.Dispose();
}

TEST_F(ChatTests, LoadsHistoryAndMarksReadUntilExhausted) {
    _server.AddMany(4);
    _server.SetUnreadCount(4);
    Platform::Task<bool> loading = _chat->TryLoadHistory({});
    Finish(loading);
    EXPECT_TRUE(loading.Result());
    // The read request is waited for separately, since the history call may finish before it has
    // reached the server.
    ASSERT_TRUE(Network([&] { return _server.Requests("/mobile/chat/read").size() == 1; }));

    // The first page took all four messages, so there is nothing older and the call returns false.
    Platform::Task<bool> exhausted = _chat->TryLoadHistory({});
    Finish(exhausted);
    EXPECT_FALSE(exhausted.Result());
    Step(10, 0.0);
    EXPECT_EQ(_server.Requests("/mobile/chat/read").size(), 1U) << "an exhausted history marks nothing";
}

} // namespace

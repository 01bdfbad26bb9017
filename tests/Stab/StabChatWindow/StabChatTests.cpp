/*
 * Tests the demonstration chat: the messages it keeps, and the moves of its input when focus is
 * gained or lost. The fixture records each published height and each visibility change of the
 * quick message panel, in order. A move finishes only after the player loop takes a step, so tests
 * go through Focus, which starts the move, steps once and checks both states. The layout test
 * needs no chat and checks the padding arithmetic alone.
 */
#include "Chat/Views/ChatView.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/LogCapture.h"
#include "Stab/StabChatWindow/StabChat.h"
#include "Stab/StabChatWindow/StabMessagesRepository.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Companion::StabChat;

class StabChatTests : public Testing::PlayerLoopFixture {
protected:
    // Subscribing before the test body runs lets the vectors hold the whole sequence. The
    // callbacks write to _moves and _quickBar through this; _subscriptions is declared last, so it
    // is destroyed before them.
    StabChatTests() {
        _subscriptions.push_back(
            _chat->MoveChatObservable().Subscribe([this](int height) { _moves.push_back(height); }));
        _subscriptions.push_back(_chat->ChangeQuickMessagePanelVisibilityObservable().Subscribe(
            [this](bool visible) { _quickBar.push_back(visible); }));
    }

    // One focus change, its work done at the end of the frame.
    void Focus(bool isSelected) {
        Platform::Task<> moving = _chat->MoveChat(isSelected);
        EXPECT_FALSE(moving.IsCompleted());
        Step();
        EXPECT_TRUE(moving.IsCompleted());
    }

    Platform::LogCapture _log;
    std::shared_ptr<Companion::StabMessagesRepository> _repository =
        std::make_shared<Companion::StabMessagesRepository>();
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    std::shared_ptr<StabChat> _chat = std::make_shared<StabChat>(_repository, _logger);
    std::vector<int> _moves;
    std::vector<bool> _quickBar;
    std::vector<Platform::Disposable> _subscriptions;
};

TEST_F(StabChatTests, ASentMessageIsTheUsersOwnAndStaysInMemoryUntilCleared) {
    _chat->SendMessage("Привет");
    // Blanks alone are accepted as a message, hence the count of two; only an empty string is
    // refused.
    _chat->SendMessage("   ");
    ASSERT_EQ(_chat->Messages().Count(), 2U);
    const Companion::MessageData& message = _chat->Messages()[0];
    EXPECT_EQ(message.Message, "Привет");
    EXPECT_EQ(message.Sender, "mobile");
    EXPECT_EQ(message.MessageType, Companion::EMessageContentType::Text);
    EXPECT_EQ(message.ID, 2147483647);
    EXPECT_EQ(message.DeviceID, 2147483647);
    EXPECT_EQ(message.ManagerID, 2147483647);
    EXPECT_EQ(message.Image, nullptr);
    EXPECT_TRUE(message.FreezeEndEdge);
    EXPECT_TRUE(message.KeepVelocityOnCountChange);
    EXPECT_GT(message.CreatedAt, 0);
    // The user's words reach no log line, even at Verbose.
    ASSERT_FALSE(_log.Entries().empty());
    for (const Platform::LogEntry& entry : _log.Entries()) {
        EXPECT_EQ(entry.Message.find("Привет"), std::string::npos) << entry.Message;
    }

    _chat->Clear();
    EXPECT_EQ(_chat->Messages().Count(), 0U);
}

TEST_F(StabChatTests, AnEmptyMessageIsRefusedNamingTheArgument) {
    try {
        _chat->SendMessage("");
        FAIL() << "no error";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_EQ(error.BareMessage(), "Can not be null or empty");
        EXPECT_EQ(error.ParamName(), "viewMessage");
    }
    EXPECT_EQ(_chat->Messages().Count(), 0U);
}

TEST_F(StabChatTests, TheKeyboardIsMeasuredAtEachFocusAndAFailedMeasurementIsNotKept) {
    // Only gaining focus takes a measurement, so six changes use four values. A 0 counts as
    // failed: the first has no earlier height and moves to 0, the third falls back to 900, and 700
    // then replaces that. Losing focus moves to 0 and shows the panel again.
    std::vector<int> measurements{0, 900, 0, 700};
    std::size_t next = 0;
    _chat->SetKeyboardMeasure([&] { return measurements[next++]; });
    Focus(true); // failed: stays at rest
    Focus(false);
    Focus(true); // 900
    Focus(false);
    Focus(true); // failed again: the last good height
    Focus(true); // another keyboard
    EXPECT_EQ(_moves, (std::vector<int>{0, 0, 900, 0, 900, 700}));
    EXPECT_EQ(_quickBar, (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_EQ(next, 4U);
}

// The demonstration chat lifts its input as the support chat does.
TEST(StabChatLayoutTests, TheInputIsLiftedByTheKeyboardScaledToTheChat) {
    struct Case {
        int keyboard;
        float canvas;
        int screen;
        int expected;
    };
    // The keyboard is scaled by canvas / screen, 12.5 is added and the fraction is dropped, with
    // 40 as the least result. In the first case 900 * 1600.7 / 2400 is 600.26, and adding 12.5
    // gives 612. A keyboard of 1 gives only 12.9, so 40 is used. A screen height of 0 must also
    // give 40, although it cannot be divided by.
    for (const Case& value : {Case{900, 1600.7F, 2400, 612}, Case{0, 1600, 2400, 40}, Case{900, 1600, 0, 40},
                              Case{1, 1000, 2400, 40}, Case{2400, 2400, 2400, 2412}}) {
        SCOPED_TRACE(value.keyboard);
        EXPECT_EQ(
            Companion::ChatView::KeyboardBottomPadding(value.keyboard, value.canvas, value.screen, 12.5F, 40),
            value.expected);
    }
}

} // namespace

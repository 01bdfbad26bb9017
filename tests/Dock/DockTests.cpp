/*
 * Checks the dock model without any view: its selected category, its stream of taps and its relay
 * of the repository's unread count. Recorders collect what each stream delivers while the tests
 * call the model or push counts into the repository double, and a log capture shows what was
 * written. The streams differ in what a new subscriber gets: the selected category arrives at
 * once, whereas taps and counts arrive only as they happen.
 */
#include "Dock/Dock.h"
#include "Dock/UnreadCountSource.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Stab/StabDock/StabDock.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Companion::EDockCategory;

// Collects the values and completions of one stream. The callbacks hold this object's address, so
// a Recorder must stay where it was constructed.
template <class T> struct Recorder {
    std::vector<T> Values;
    int Completions = 0;
    // Declared last on purpose of order: a source may emit while subscribing, and by then Values
    // and Completions must already exist. It is also destroyed first.
    Platform::Disposable Subscription;

    explicit Recorder(const Platform::Observable<T>& source)
        : Subscription(source.Subscribe([this](const T& value) { Values.push_back(value); }, nullptr,
                                        [this] { ++Completions; })) {}
};

class DockTests : public testing::Test {
protected:
    // Keeps the message texts only, in the order they were logged.
    std::vector<std::string> LoggedLines() const {
        std::vector<std::string> lines;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            lines.push_back(entry.Message);
        }
        return lines;
    }

    // Comes before the logger and the dock, so capturing is already on when they are built.
    Platform::LogCapture _log;
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    // Shared with the dock, so a count set here reaches the dock's relay.
    std::shared_ptr<Testing::UnreadCountSource> _repository = std::make_shared<Testing::UnreadCountSource>();
    std::shared_ptr<Companion::Dock> _dock = std::make_shared<Companion::Dock>(_logger, _repository);
};

TEST_F(DockTests, SelectedCategoryPublishesOnlyChangesAndCloseAllSelectsNone) {
    // Subscribing delivers None at once. Of the five calls that follow, the second Bonuses and the
    // second CloseAll change nothing, which leaves four values.
    Recorder<EDockCategory> active(_dock->ActiveCategory());
    _dock->ChangeItem(EDockCategory::Bonuses);
    _dock->ChangeItem(EDockCategory::Bonuses);
    _dock->CloseAll();
    _dock->CloseAll();
    _dock->ChangeItem(EDockCategory::Chat);

    const std::vector<EDockCategory> expected{EDockCategory::None, EDockCategory::Bonuses,
                                              EDockCategory::None, EDockCategory::Chat};
    EXPECT_EQ(active.Values, expected);
    EXPECT_EQ(_dock->ActiveCategory().Value(), EDockCategory::Chat);
    // A later subscriber (a reopened view) starts from the selected category.
    Recorder<EDockCategory> reopened(_dock->ActiveCategory());
    EXPECT_EQ(reopened.Values, std::vector<EDockCategory>{EDockCategory::Chat});
}

TEST_F(DockTests, EveryTapIsPublishedOnlyToThoseListeningThen) {
    _dock->ChangeItem(EDockCategory::Home);
    // Taps are not kept for later subscribers, so this Casino is missing from the list below.
    _dock->ChangeScreen(EDockCategory::Casino); // nobody listens yet
    Recorder<EDockCategory> taps(_dock->NextWindow());
    _dock->ChangeScreen(EDockCategory::Home); // the selected tab too
    _dock->ChangeScreen(EDockCategory::Casino);

    const std::vector<EDockCategory> expected{EDockCategory::Home, EDockCategory::Casino};
    EXPECT_EQ(taps.Values, expected);
    // Taps change nothing on their own: the states decide.
    EXPECT_EQ(_dock->ActiveCategory().Value(), EDockCategory::Home);
}

TEST_F(DockTests, StartRelaysTheCurrentUnreadCountThenEachChangeAndLogsItAtDebug) {
    _repository->SetUnreadCount(2);
    // Subscribing by itself delivers nothing. The 2 comes from Start, which is why the recorder
    // has to be in place before it.
    Recorder<int> counts(_dock->UnreadCountObservable());
    _dock->Start();
    _repository->SetUnreadCount(5);
    _repository->SetUnreadCount(0);

    EXPECT_EQ(counts.Values, (std::vector<int>{2, 5, 0}));
    const std::vector<std::string> expected{"[Dock]: Unread count changed: 2",
                                            "[Dock]: Unread count changed: 5",
                                            "[Dock]: Unread count changed: 0"};
    EXPECT_EQ(LoggedLines(), expected);
}

TEST_F(DockTests, UnreadCountIsNotLoggedAboveDebug) {
    // Only the log line depends on the level; the counts must still be relayed.
    _logger->SetLogLevel(Companion::LogLevel::Information);
    Recorder<int> counts(_dock->UnreadCountObservable());
    _dock->Start();
    _repository->SetUnreadCount(3);

    EXPECT_EQ(counts.Values, (std::vector<int>{0, 3}));
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(DockTests, SecondStartReplacesTheRelayInsteadOfDoublingEveryCount) {
    Recorder<int> counts(_dock->UnreadCountObservable());
    _dock->Start();
    _dock->Start();
    // Had the first relay survived the second Start, the 4 would arrive twice.
    _repository->SetUnreadCount(4);

    // Each start delivers the current count once; the change arrives once.
    EXPECT_EQ(counts.Values, (std::vector<int>{0, 0, 4}));
}

TEST_F(DockTests, DisposeEndsEveryStreamAndTheRelayWithOrWithoutStart) {
    // Without Start there is no relay to end, and disposal must cope with that.
    auto unstarted = std::make_shared<Companion::Dock>(_logger, _repository);
    EXPECT_NO_THROW(unstarted->Dispose());

    Recorder<EDockCategory> active(_dock->ActiveCategory());
    Recorder<EDockCategory> taps(_dock->NextWindow());
    Recorder<int> counts(_dock->UnreadCountObservable());
    _dock->Start();
    _dock->Dispose();
    // Both calls come after disposal: neither the count 9 nor the Chat tap may reach a recorder,
    // and neither call may throw. The single 0 in counts is from Start.
    _repository->SetUnreadCount(9);
    _dock->ChangeScreen(EDockCategory::Chat);

    EXPECT_EQ(active.Completions, 1);
    EXPECT_EQ(taps.Completions, 1);
    EXPECT_EQ(counts.Completions, 1);
    EXPECT_EQ(counts.Values, std::vector<int>{0});
    EXPECT_TRUE(taps.Values.empty());
    // Disposing a second time must be harmless.
    EXPECT_NO_THROW(_dock->Dispose());
}

TEST_F(DockTests, MissingDependenciesAreRejectedByName) {
    try {
        Companion::Dock dock(nullptr, _repository);
        // Reached only if the constructor did not throw. FAIL returns from the test, so the second
        // half is then skipped.
        FAIL();
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_NE(std::string(error.what()).find("logger"), std::string::npos);
    }
    try {
        Companion::Dock dock(_logger, nullptr);
        FAIL();
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_NE(std::string(error.what()).find("messagesRepository"), std::string::npos);
    }
}

TEST(StabDockTests, DemonstrationDockIsADockOfItsOwnType) {
    auto logger = std::make_shared<Companion::EngineLogger>();
    auto repository = std::make_shared<Testing::UnreadCountSource>();
    auto stabDock = std::make_shared<Companion::StabDock>(logger, repository);
    std::shared_ptr<Companion::IStabDock> model = stabDock;
    // Same object seen through the base interface: what is changed here must be visible through
    // model.
    Companion::IDock& dock = *model;

    Recorder<EDockCategory> taps(dock.NextWindow());
    dock.ChangeItem(EDockCategory::Music);
    dock.ChangeScreen(EDockCategory::Tasks);

    EXPECT_EQ(model->ActiveCategory().Value(), EDockCategory::Music);
    EXPECT_EQ(taps.Values, std::vector<EDockCategory>{EDockCategory::Tasks});
}

TEST(DockCategoryTests, NamesEveryCategoryAndNumbersAnythingElse) {
    EXPECT_EQ(Companion::ToString(EDockCategory::None), "None");
    EXPECT_EQ(Companion::ToString(EDockCategory::Music), "Music");
    EXPECT_EQ(Companion::ToString(EDockCategory::Tasks), "Tasks");
    // A value outside the named categories is printed as its number.
    EXPECT_EQ(Companion::ToString(static_cast<EDockCategory>(42)), "42");
}

} // namespace

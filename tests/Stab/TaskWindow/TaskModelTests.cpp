/*
 * Checks the task list, the JSON text it keeps under the key "Tasks", the creator that adds to it
 * and the main screen that walks through its waiting entries. The model writes to preferences held
 * in memory, so a test can plant stored text, count string writes and read back exactly what was
 * saved. Planted text takes effect when InitializeTasks runs, so it has to be in place before that
 * call. The second fixture builds on the first and also records which task names the main screen
 * shows and which status changes it announces.
 */
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Stab/StabMainWindow/StabMain.h"
#include "Stab/TaskCreatorWindow/TaskCreator.h"
#include "Stab/TaskWindow/TaskModel.h"
#include "Support/MemoryPreferences.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Companion::ETaskStatus;
using Companion::TaskData;
using Companion::TaskModel;

// The 0 and the empty last member are only starting values: the tests read Id and call
// DeleteCallback on tasks taken from the model, after AddTask has seen them.
std::shared_ptr<TaskData> Task(std::string name, ETaskStatus status = ETaskStatus::Waiting) {
    return std::make_shared<TaskData>(TaskData{std::move(name), status, 0, {}});
}

class TaskModelTests : public testing::Test {
protected:
    // The fallback is not valid JSON, so an absent key cannot be mistaken for a stored empty list.
    std::string Stored() const { return _preferences->GetString("Tasks", "<missing>"); }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& task : _model->Tasks()) {
            ids.push_back(task->Id);
        }
        return ids;
    }

    // Declared first, so it is in place before the logger and the model are built and outlives
    // both.
    Platform::LogCapture _log;
    std::shared_ptr<Testing::MemoryPreferences> _preferences = std::make_shared<Testing::MemoryPreferences>();
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    // Must stay below the preferences and the logger, because members are initialised in the order
    // of their declaration.
    std::shared_ptr<TaskModel> _model = std::make_shared<TaskModel>(_preferences, _logger);
};

TEST_F(TaskModelTests, IdsFollowTheLastTaskAndTheListIsStoredCompactly) {
    _model->AddTask(Task("Купить хлеб"));
    _model->AddTask(Task("say \"hi\"\n", ETaskStatus::Yes));
    _model->AddTask(Task("C:\\path", ETaskStatus::No));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    // Statuses are stored as numbers (Waiting 1, Yes 2, No 3), and the Id is not stored at all.
    // Cyrillic stays as plain UTF-8, while quotes, line breaks and backslashes are escaped.
    EXPECT_EQ(Stored(),
              R"([{"TaskName":"Купить хлеб","TaskStatus":1},{"TaskName":"say \"hi\"\n","TaskStatus":2},)"
              R"({"TaskName":"C:\\path","TaskStatus":3}])");

    // Removing Id 1 leaves 0 and 2. The next Id is one past the last task's, so 3; taking the
    // count instead would give 2 a second time.
    _model->Tasks()[1]->DeleteCallback(1);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
    _model->AddTask(Task("next"));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2, 3}));

    // A removal that matches nothing still saves.
    const int writes = _preferences->writes;
    _model->Tasks()[0]->DeleteCallback(42);
    EXPECT_EQ(_preferences->writes, writes + 1);
    EXPECT_EQ(_model->Tasks().Count(), 3U);
}

TEST_F(TaskModelTests, CyrillicTasksRoundTripThroughTheStoredText) {
    _model->AddTask(Task("Позвонить маме"));
    _model->AddTask(Task("", ETaskStatus::No));
    _model->AddTask(Task("Ёжик в тумане", ETaskStatus::Yes));
    const std::string written = Stored();

    // A second model over the same preferences imitates a restart. The counter is reset after it
    // is built, so it counts just the writes made by the load.
    auto reloaded = std::make_shared<TaskModel>(_preferences, _logger);
    _preferences->writes = 0;
    reloaded->InitializeTasks();
    ASSERT_EQ(reloaded->Tasks().Count(), 3U);
    EXPECT_EQ(reloaded->Tasks()[0]->TaskName, "Позвонить маме");
    // An empty name survives the round trip: the creator turns blank names away, the model does
    // not.
    EXPECT_EQ(reloaded->Tasks()[1]->TaskName, "");
    EXPECT_EQ(reloaded->Tasks()[1]->TaskStatus, ETaskStatus::No);
    EXPECT_EQ(reloaded->Tasks()[2]->TaskStatus, ETaskStatus::Yes);
    // Ids are not part of the text, so loading numbers the tasks again from 0 in their stored
    // order.
    EXPECT_EQ(reloaded->Tasks()[2]->Id, 2);
    // Each loaded task is added (and saved) in turn; the text comes out the same.
    EXPECT_EQ(_preferences->writes, 3);
    EXPECT_EQ(Stored(), written);
}

TEST_F(TaskModelTests, StoredValuesThatMeanNoTasks) {
    // An empty object and null count as an empty list rather than as damage, so nothing may be
    // logged for them.
    for (const char* text : {"{}", "null", "[]"}) {
        SCOPED_TRACE(text);
        _preferences->SetString("Tasks", std::string(text));
        _preferences->writes = 0;
        auto model = std::make_shared<TaskModel>(_preferences, _logger);
        model->InitializeTasks();
        EXPECT_EQ(model->Tasks().Count(), 0U);
        EXPECT_TRUE(_log.Entries().empty());
    }
    // With no key at all, loading must not write either, or it would create an entry nobody asked
    // for.
    _preferences->Remove("Tasks");
    _preferences->writes = 0;
    _model->InitializeTasks();
    EXPECT_EQ(_preferences->writes, 0);
    EXPECT_FALSE(_preferences->Has("Tasks"));
}

TEST_F(TaskModelTests, UnreadableStoredTasksAreLoggedWithoutTheirTextAndKeptUntilTheListChanges) {
    // In turn: JSON cut off before its end, a bare string, a number as the name, a status outside
    // the known values, an object where a list belongs, and a list holding a string instead of an
    // object.
    for (const char* text :
         {"[{\"TaskName\":\"secret plan\",\"TaskStatus\":1", "\"secret plan\"",
          "[{\"TaskName\":7,\"TaskStatus\":1}]", "[{\"TaskName\":\"secret plan\",\"TaskStatus\":9}]",
          "{\"TaskName\":\"secret plan\"}", "[\"secret plan\"]"}) {
        SCOPED_TRACE(text);
        _log.Clear();
        _preferences->SetString("Tasks", std::string(text));
        _preferences->writes = 0;
        auto model = std::make_shared<TaskModel>(_preferences, _logger);
        ASSERT_NO_THROW(model->InitializeTasks());
        EXPECT_EQ(model->Tasks().Count(), 0U);
        // Saving the empty list at this point would overwrite text that might still be recovered.
        EXPECT_EQ(_preferences->writes, 0);
        EXPECT_EQ(Stored(), text);
        ASSERT_EQ(_log.Entries().size(), 1U);
        // Task names are the user's own words, so the log entry must not quote the text that
        // failed to parse.
        EXPECT_EQ(_log.Entries()[0].Message.find("secret"), std::string::npos) << _log.Entries()[0].Message;

        // Changing the list replaces it.
        model->AddTask(Task("new"));
        EXPECT_EQ(Stored(), R"([{"TaskName":"new","TaskStatus":1}])");
    }
}

TEST_F(TaskModelTests, LoadsOnlyIntoAnEmptyListAndClearRemovesTheKey) {
    _preferences->SetString("Tasks", std::string(R"([{"TaskName":"stored","TaskStatus":1}])"));
    _model->AddTask(Task("in memory"));
    // AddTask has just saved its own list over the text planted above. It is planted again so that
    // the load has something it could wrongly add.
    _preferences->SetString("Tasks", std::string(R"([{"TaskName":"stored","TaskStatus":1}])"));
    _model->InitializeTasks();
    ASSERT_EQ(_model->Tasks().Count(), 1U);
    EXPECT_EQ(_model->Tasks()[0]->TaskName, "in memory");

    _model->Clear();
    EXPECT_EQ(_model->Tasks().Count(), 0U);
    EXPECT_FALSE(_preferences->Has("Tasks"));
    // The list is empty again, so this load is not turned away as the one above was; it finds no
    // key and adds nothing.
    _model->InitializeTasks();
    EXPECT_EQ(_model->Tasks().Count(), 0U);
}

TEST_F(TaskModelTests, TheCreatorRefusesBlankNamesAndAddsWaitingTasks) {
    Companion::TaskCreator creator(_model);
    int saved = 0;
    // Declared after the counter its handler refers to, so it is destroyed first.
    Platform::Disposable subscription =
        creator.SaveButtonPressed().Subscribe([&](const Platform::Unit&) { ++saved; });
    for (const char* blank : {"", " ", "\t \n"}) {
        EXPECT_FALSE(creator.Save(blank));
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(_model->Tasks().Count(), 0U);
    EXPECT_TRUE(creator.Save(" Полить цветы "));
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(_model->Tasks().Count(), 1U);
    // The blank check does not trim what it accepts: the spaces around the name are kept.
    EXPECT_EQ(_model->Tasks()[0]->TaskName, " Полить цветы ");
    EXPECT_EQ(_model->Tasks()[0]->TaskStatus, ETaskStatus::Waiting);
}

class StabMainTests : public TaskModelTests {
protected:
    // Subscribing here, before a test body runs, means that the first name shown is recorded too.
    StabMainTests() {
        _subscriptions.push_back(_home.FirstUpdated().Subscribe(
            [this](const std::shared_ptr<TaskData>& task) { _shown.push_back(task->TaskName); }));
        _subscriptions.push_back(_home.UpdateItemStatus().Subscribe(
            [this](const std::pair<int, ETaskStatus>& change) { _changes.push_back(change); }));
    }

    Companion::StabMain _home{_model};
    std::vector<std::string> _shown;
    // The number is the task's current index in the list, not its Id: once an earlier task is
    // deleted, the task with Id 1 is reported as 0.
    std::vector<std::pair<int, ETaskStatus>> _changes;
    // Declared last, so the subscriptions are destroyed before the vectors their handlers write
    // to.
    std::vector<Platform::Disposable> _subscriptions;
};

TEST_F(StabMainTests, AnswersMoveThroughTheWaitingTasksAndAreStored) {
    _model->AddTask(Task("done", ETaskStatus::Yes));
    _model->AddTask(Task("A"));
    _model->AddTask(Task("B"));
    // Passes over the answered task at index 0 and shows A. Each answer then stores the status and
    // shows the next waiting task: B, then an empty name once none is left.
    _home.FindPending();
    _home.ChangeTaskStatus(ETaskStatus::Yes);
    _home.ChangeTaskStatus(ETaskStatus::No);
    _home.ChangeTaskStatus(ETaskStatus::Yes); // nothing waits any more
    EXPECT_EQ(_shown, (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(_changes,
              (std::vector<std::pair<int, ETaskStatus>>{{1, ETaskStatus::Yes}, {2, ETaskStatus::No}}));
    EXPECT_EQ(Stored(), R"([{"TaskName":"done","TaskStatus":2},{"TaskName":"A","TaskStatus":2},)"
                        R"({"TaskName":"B","TaskStatus":3}])");
}

TEST_F(StabMainTests, AnEmptyStoreShowsThePlaceholder) {
    _home.FindPending();
    EXPECT_EQ(_shown, (std::vector<std::string>{""}));
    // The placeholder is not a task: answering it must neither announce a change nor add anything
    // to the list.
    _home.ChangeTaskStatus(ETaskStatus::Yes);
    EXPECT_TRUE(_changes.empty());
    EXPECT_EQ(_model->Tasks().Count(), 0U);
}

TEST_F(StabMainTests, BlankStoredTasksAreSkippedWhenChoosing) {
    _preferences->SetString("Tasks",
                            std::string(R"([{"TaskName":"","TaskStatus":1},{"TaskName":"  ","TaskStatus":1},)"
                                        R"({"TaskName":"real","TaskStatus":1}])"));
    _model->InitializeTasks();
    // All three tasks are waiting, but the first two have blank names, so the choice falls on
    // index 2. The blank ones keep their Waiting status.
    _home.FindPending();
    _home.ChangeTaskStatus(ETaskStatus::Yes);
    EXPECT_EQ(_shown, (std::vector<std::string>{"real", ""}));
    EXPECT_EQ(_changes, (std::vector<std::pair<int, ETaskStatus>>{{2, ETaskStatus::Yes}}));
    EXPECT_EQ(_model->Tasks()[0]->TaskStatus, ETaskStatus::Waiting);
}

TEST_F(StabMainTests, TheAnswerReachesTheShownTaskAfterTheListChanged) {
    _model->AddTask(Task("first"));
    _model->AddTask(Task("shown"));
    // Set directly on the task, so that FindPending passes it over and shows the one at index 1.
    _model->Tasks()[0]->TaskStatus = ETaskStatus::Yes;
    _home.FindPending();
    // The task before it goes away: the shown task is now at index 0.
    _model->Tasks()[0]->DeleteCallback(_model->Tasks()[0]->Id);
    // The answer has to follow the task itself. An index remembered from the time it was shown
    // would be 1, now past the end of a list of one.
    _home.ChangeTaskStatus(ETaskStatus::No);
    ASSERT_EQ(_model->Tasks().Count(), 1U);
    EXPECT_EQ(_model->Tasks()[0]->TaskStatus, ETaskStatus::No);
    EXPECT_EQ(_changes, (std::vector<std::pair<int, ETaskStatus>>{{0, ETaskStatus::No}}));

    // The shown task itself goes away: nothing is answered, the area moves on.
    _model->AddTask(Task("later"));
    _home.FindPending();
    // Index 1 is "later", the task now on screen. The Yes that follows must not land on the
    // remaining task, which keeps its No.
    _model->Tasks()[1]->DeleteCallback(_model->Tasks()[1]->Id);
    _home.ChangeTaskStatus(ETaskStatus::Yes);
    EXPECT_EQ(_changes.size(), 1U);
    EXPECT_EQ(_model->Tasks()[0]->TaskStatus, ETaskStatus::No);
    EXPECT_EQ(_shown.back(), "");
}

} // namespace

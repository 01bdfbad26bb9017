// The demonstration mode's states on the manual loop: the real machine,
// window service, demonstration windows (views from their builders) and
// preferences in a temporary folder; no server at all.

#include "ApplicationUI/ApplicationUIInstaller.h"
#include "ApplicationUI/IApplicationUI.h"
#include "ApplicationUI/StabStates/StabPolicyStates.h"
#include "ApplicationUI/StabStates/StabStates.h"
#include "ApplicationUI/States/GreetingsWindowState.h"
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Common/Preferences/StoredPreferences.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Db/ConfigurationLoader.h"
#include "Db/ScanScreenParameters/Impl/GreetingsScreenParameters.h"
#include "DeletePopupWindow/DeletePopupInstaller.h"
#include "DeletePopupWindow/DeletePopupViewBuilder.h"
#include "DeletePopupWindow/IDeletePopup.h"
#include "Dock/UnreadCountSource.h"
#include "GreetingsWindow/GreetingsWindowInstaller.h"
#include "GreetingsWindow/GreetingsWindowViewBuilder.h"
#include "Logger/EngineLogger.h"
#include "OnboardingFixture.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/ApplicationFocus.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Stab/MusicWindow/IMusicModel.h"
#include "Stab/MusicWindow/MusicViewBuilder.h"
#include "Stab/MusicWindow/MusicWindowInstaller.h"
#include "Stab/PolicyWindow/IPolicy.h"
#include "Stab/PolicyWindow/PolicyViewBuilder.h"
#include "Stab/PolicyWindow/PolicyWindowInstaller.h"
#include "Stab/StabChatWindow/IStabChat.h"
#include "Stab/StabChatWindow/StabChatViewBuilder.h"
#include "Stab/StabChatWindow/StabChatWindowInstaller.h"
#include "Stab/StabDock/IStabDock.h"
#include "Stab/StabDock/StabDockInstaller.h"
#include "Stab/StabDock/StabDockViewBuilder.h"
#include "Stab/StabMainWindow/IStabMain.h"
#include "Stab/StabMainWindow/StabMainViewBuilder.h"
#include "Stab/StabMainWindow/StabMainWindowInstaller.h"
#include "Stab/TaskCreatorWindow/ITaskCreator.h"
#include "Stab/TaskCreatorWindow/StabTaskCreatorWindowInstaller.h"
#include "Stab/TaskCreatorWindow/TaskCreatorViewBuilder.h"
#include "Stab/TaskWindow/ITaskModel.h"
#include "Stab/TaskWindow/StabTaskViewBuilder.h"
#include "Stab/TaskWindow/StabTaskWindowInstaller.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "Veltrane/StateType.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Companion::StabStatesTests {
namespace {

// The two tokens have the same length and differ in the last character alone, so a comparison of a
// prefix or of the length would mix them up.
const std::string Token = "demonstration-token-of-sixty-characters-for-the-onboarding-1";
const std::string OtherToken = "demonstration-token-of-sixty-characters-for-the-onboarding-2";

// Builds the real container, state machine and window service around a loop that moves on when
// Step is called. The rows drive the models directly instead of tapping on views, then let Settle
// carry out the transitions.
class Demonstration : public ::Testing::PlayerLoopFixture {
public:
    Demonstration() {
        _uiRoot.AddComponent<Platform::Canvas>();
        // Fills the catalogue with the builders the windows get their views from. A window that a
        // row opens needs its builder registered here as well as its installer below.
        StabMainViewBuilder::Register(_catalogue);
        StabTaskViewBuilder::Register(_catalogue);
        TaskCreatorViewBuilder::Register(_catalogue);
        StabChatViewBuilder::Register(_catalogue);
        MusicViewBuilder::Register(_catalogue);
        StabDockViewBuilder::Register(_catalogue);
        PolicyViewBuilder::Register(_catalogue);
        DeletePopupViewBuilder::Register(_catalogue);
        GreetingsWindowViewBuilder::Register(_catalogue);
        _preferences->SetString("QrGUID", Token);
        // The list holds the current token twice next to a foreign one, so the deletion row can
        // show that both copies go and the other stays.
        _preferences->SetString("StabQRs", nlohmann::json{{"Tokens", {OtherToken, Token, Token}}}.dump());

        Platform::ContainerBuilder builder;
        builder.RegisterInstance<ILogger>(_logger);
        builder.RegisterInstance<IAssetsProvider>(std::make_shared<AssetsProvider>(_assets));
        builder.RegisterInstance<IPreferences>(_preferences);
        builder.RegisterInstance<IPermissionService>(_permissions);
        builder.RegisterInstance<IPushMessagingService>(_push);
        builder.RegisterInstance<IBrowser>(_browser);
        builder.RegisterInstance<IMessagesRepository>(std::make_shared<::Testing::UnreadCountSource>());
        // The music list comes from the shipped configuration, so these tests also need that
        // folder to load. The other configurations loaded with it are dropped.
        builder.RegisterInstance<IMusicConfig>(
            std::shared_ptr<IMusicConfig>(ConfigurationLoader({COMPANION_SHIPPED_CONFIG}).LoadAll().Music));
        builder.RegisterInstance<IChatParameters>(std::make_shared<ChatParameters>());
        builder.RegisterInstance<IGreetingsScreenParameters>(std::make_shared<GreetingsScreenParameters>());
        GreetingsWindowInstaller().Install(builder);
        ApplicationUIInstaller().Install(builder);
        StabMainWindowInstaller().Install(builder);
        StabDockInstaller().Install(builder);
        MusicWindowInstaller().Install(builder);
        StabChatWindowInstaller().Install(builder);
        StabTaskWindowInstaller().Install(builder);
        StabTaskCreatorWindowInstaller().Install(builder);
        PolicyWindowInstaller().Install(builder);
        DeletePopupInstaller().Install(builder);
        // The window service receives the root's transform; the provider registered next names the
        // containers below that root for top windows, dock and overlays.
        ContainerWindowExtensions::RegisterWindowService(&builder, &_uiRoot.GetTransform());
        // The three arguments share one type, so they are matched by parameter name. The names
        // have to follow the constructor of RootsRectProvider.
        builder.Register<RootsRectProvider>(Platform::Lifetime::Singleton)
            .As<IRootsRectProvider>()
            .WithParameter("topWindowRoot", Platform::Ref<Platform::RectTransform>(&_topWindowRoot))
            .WithParameter("dockRoot", Platform::Ref<Platform::RectTransform>(&_dockRoot))
            .WithParameter("overlayRoot", Platform::Ref<Platform::RectTransform>(&_overlayRoot));
        // Everything must be registered by this point, since the two lines below already resolve
        // from the finished scope.
        _scope = builder.Build();
        _machine = _scope->Resolve<IApplicationUI>();
        _windows = _scope->Resolve<IWindowService>();
    }
    // The body runs before the members are destroyed, so the scope is disposed while the scenes,
    // assets and preferences its services were given still exist.
    ~Demonstration() override { _scope->Dispose(); }

    // The rows call this anew for each step and expect to meet the same model as the windows do,
    // with its tasks, messages or active tab.
    template <class TModel> std::shared_ptr<TModel> Model() const { return _scope->Resolve<TModel>(); }
    template <class TModel> bool IsOpen() const { return _windows->IsOpen<TModel>(); }
    // Gives the type name of the machine's current request, which is compared with plain strings,
    // so a renamed state class needs the expected names changed too. Before the first request it
    // is "(none)".
    std::string State() const {
        const auto current = _machine->CurrentRequest();
        return current != nullptr ? std::string(current->GetStateType().Name()) : "(none)";
    }
    // Enough frames for every fade of a step.
    void Settle() { Step(60); }
    // Goes through the dock's model and not a button, so a category can be sent that the dock does
    // not show. The refusal tests depend on this.
    void Tap(EDockCategory category) {
        Model<IStabDock>()->ChangeScreen(category);
        Settle();
    }
    // Enters by the initializing state, which is expected to pass on to StabMainState within one
    // Settle.
    void Start() {
        _machine->RequestTransition<StabMainInitializeState>();
        Settle();
    }
    // Reads the stored text afresh, so it shows what was saved and not what a model holds. A
    // missing key or text that is not JSON throws and fails the test.
    std::vector<std::string> Tokens() const {
        return nlohmann::json::parse(_preferences->GetString("StabQRs"))
            .at("Tokens")
            .get<std::vector<std::string>>();
    }
    std::string LogText() const {
        std::string text;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            text += entry.Message + "\n";
        }
        return text;
    }
    // Finds the text inside a message of any log type, so callers need not know the prefix or the
    // severity.
    bool Logged(const std::string& text) const {
        for (const Platform::LogEntry& entry : _log.Entries()) {
            if (entry.Message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared before the other members, so it is there while they are built and until they are
    // gone. The order of the members below matters as well: each is built from those above it.
    Platform::LogCapture _log;
    ::Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    // A reference into the scene manager, which owns the scene; the objects below belong to that
    // scene in turn. None of these references may be used once _scenes is gone.
    Platform::Scene& _scene = _scenes.CreateScene("Application");
    Platform::GameObject& _uiRoot = _scene.CreateGameObject("UIRoot");
    // Container hangs the new object under _uiRoot, so the three roots have to be declared after
    // it.
    Platform::RectTransform& _topWindowRoot = Container("TopWindowRoot");
    Platform::RectTransform& _dockRoot = Container("DockRoot");
    Platform::RectTransform& _overlayRoot = Container("OverlayRoot");
    Platform::AssetCatalogue _catalogue{_folder.Path()};
    std::shared_ptr<Platform::AssetSystem> _assets =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<EngineLogger> _logger = std::make_shared<EngineLogger>();
    // Real preferences over a settings file in the temporary folder, so a test starts without
    // values of another one.
    std::shared_ptr<IPreferences> _preferences = std::make_shared<StoredPreferences>(
        std::make_shared<Platform::Storage::PlayerSettings>(_folder.Path() / "data"),
        std::make_shared<Platform::Storage::ApplicationFocus>());
    std::shared_ptr<OnboardingTests::ScriptedPermissions> _permissions =
        std::make_shared<OnboardingTests::ScriptedPermissions>();
    std::shared_ptr<OnboardingTests::FixedPushToken> _push =
        std::make_shared<OnboardingTests::FixedPushToken>();
    std::shared_ptr<OnboardingTests::RecordingBrowser> _browser =
        std::make_shared<OnboardingTests::RecordingBrowser>();
    // Declared last along with what is resolved from it, so these pointers are released before the
    // objects handed to the container.
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<IApplicationUI> _machine;
    std::shared_ptr<IWindowService> _windows;

private:
    Platform::RectTransform& Container(const char* name) {
        Platform::GameObject& object = _uiRoot.CreateChild(name);
        auto& rect = object.AddComponent<Platform::RectTransform>();
        // Anchors at opposite corners with a size delta of zero stretch the rectangle over its
        // whole parent, so the windows get the full area to lie in.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
};

// Steps begins with the demonstration's home open and settled. The two expectations are checked
// after it returns with no further frames, so the steps have to end with their own Settle.
struct Case {
    const char* Name;
    std::function<void(Demonstration&)> Steps;
    const char* ExpectedState;
    bool DockOpen;
};

const Case Cases[] = {
    {"StartOpensTheDockAndTheHome",
     [](Demonstration& test) {
         EXPECT_TRUE(test.IsOpen<IStabMain>());
         EXPECT_EQ(test.Model<IStabDock>()->ActiveCategory().Value(), EDockCategory::Home);
     },
     "StabMainState", true},
    {"EveryTabOfTheDemonstrationDockLeadsToItsStateAndTheOwnTabDoesNothing",
     [](Demonstration& test) {
         // A tab listed twice in a row is tapped while it is already showing. Home comes first for
         // the same reason, as the start has opened it. The nine taps thus contain four on the own
         // tab, one for each of the four tabs.
         const std::pair<EDockCategory, const char*> route[] = {
             {EDockCategory::Home, "StabMainState"},         {EDockCategory::Chat, "StabChatWindowState"},
             {EDockCategory::Chat, "StabChatWindowState"},   {EDockCategory::Music, "MusicWindowState"},
             {EDockCategory::Music, "MusicWindowState"},     {EDockCategory::Tasks, "StabTasksWindowState"},
             {EDockCategory::Tasks, "StabTasksWindowState"}, {EDockCategory::Chat, "StabChatWindowState"},
             {EDockCategory::Home, "StabMainState"},
         };
         for (const auto& [tab, state] : route) {
             test.Tap(tab);
             EXPECT_EQ(test.State(), state) << ToString(tab);
             EXPECT_EQ(test.Model<IStabDock>()->ActiveCategory().Value(), tab);
         }
         // Checked after the return to Home, to show that the windows passed on the way were
         // closed and not merely covered.
         EXPECT_FALSE(test.IsOpen<IStabChat>());
         EXPECT_FALSE(test.IsOpen<IMusicModel>());
         EXPECT_FALSE(test.IsOpen<ITaskModel>());
     },
     "StabMainState", true},
    {"SavingInTheCreatorGoesBackToTheListWithTheDockAndTheNewTask",
     [](Demonstration& test) {
         test.Tap(EDockCategory::Tasks);
         test.Model<ITaskModel>()->AddTaskPressed();
         test.Settle();
         EXPECT_EQ(test.State(), "CreateTaskWindowState");
         EXPECT_FALSE(test.IsOpen<IStabDock>());
         // A name of blanks is refused: Save returns false and the creator stays open, so the
         // second call below can still succeed.
         EXPECT_FALSE(test.Model<ITaskCreator>()->Save("  "));
         EXPECT_EQ(test.State(), "CreateTaskWindowState");
         EXPECT_TRUE(test.Model<ITaskCreator>()->Save("Купить билеты"));
         test.Settle();
         EXPECT_FALSE(test.IsOpen<ITaskCreator>());
         EXPECT_TRUE(test.IsOpen<ITaskModel>());
         ASSERT_EQ(test.Model<ITaskModel>()->Tasks().Count(), 1U);
         // Compares the stored text itself, so key order, the numeric status and the unescaped
         // Cyrillic letters are part of the format that is checked. Changing any of them would
         // alter what is kept on disk.
         EXPECT_EQ(test._preferences->GetString("Tasks"), R"([{"TaskName":"Купить билеты","TaskStatus":1}])");
     },
     "StabTasksWindowState", true},
    {"ClosingTheCreatorGoesBackWithoutATask",
     [](Demonstration& test) {
         test.Tap(EDockCategory::Tasks);
         test.Model<ITaskModel>()->AddTaskPressed();
         test.Settle();
         test.Model<ITaskCreator>()->Close();
         test.Settle();
         EXPECT_EQ(test.Model<ITaskModel>()->Tasks().Count(), 0U);
         // The key must be absent altogether; closing without saving may not even write an empty
         // list.
         EXPECT_FALSE(test._preferences->Has("Tasks"));
     },
     "StabTasksWindowState", true},
    {"BackFromThePolicyPageShowsTheDockAndTheHome",
     [](Demonstration& test) {
         test.Model<IStabMain>()->OpenPolicy();
         test.Settle();
         EXPECT_EQ(test.State(), "PolicyState");
         // The policy page takes the place of both the dock and the home, and going back has to
         // restore both. The dock's return is checked by the row's last value.
         EXPECT_FALSE(test.IsOpen<IStabDock>());
         EXPECT_FALSE(test.IsOpen<IStabMain>());
         test.Model<IPolicy>()->Back();
         test.Settle();
         EXPECT_FALSE(test.IsOpen<IPolicy>());
         EXPECT_TRUE(test.IsOpen<IStabMain>());
     },
     "StabMainState", true},
    {"ExitShowsTheGreetingsAndKeepsTheToken",
     [](Demonstration& test) {
         test.Model<IStabMain>()->OpenPolicy();
         test.Settle();
         test.Model<IPolicy>()->Exit();
         test.Settle();
         EXPECT_FALSE(test.IsOpen<IPolicy>());
         // Leaving is not deleting: the token has to survive the exit, whereas the deletion rows
         // expect it to be gone.
         EXPECT_EQ(test._preferences->GetString("QrGUID"), Token);
     },
     "GreetingsWindowState", false},
    {"DeletionRemovesTheTokenEveryCopyTheTasksAndTheChat",
     [](Demonstration& test) {
         // Puts a task and a message into the models without opening their windows, so the
         // deletion has something to clear. Without them the empty counts at the end would prove
         // nothing.
         test.Model<ITaskModel>()->AddTask(
             std::make_shared<TaskData>(TaskData{"old", ETaskStatus::Waiting, 0, {}}));
         test.Model<IStabChat>()->SendMessage("hello");
         test.Model<IStabMain>()->OpenPolicy();
         test.Settle();
         test.Model<IPolicy>()->DeleteAccount();
         test.Settle();
         EXPECT_EQ(test.State(), "DeleteAccountState");
         // The popup is a state of its own, but it must not close the page it lies on.
         EXPECT_TRUE(test.IsOpen<IPolicy>()) << "the page stays under the popup";
         test.Model<IDeletePopup>()->Delete();
         test.Settle();
         EXPECT_FALSE(test.IsOpen<IPolicy>());
         EXPECT_FALSE(test.IsOpen<IDeletePopup>());
         EXPECT_FALSE(test._preferences->Has("QrGUID"));
         // From the list of the foreign token and two copies of the current one, just the foreign
         // one may remain.
         EXPECT_EQ(test.Tokens(), std::vector<std::string>{OtherToken});
         EXPECT_FALSE(test._preferences->Has("Tasks"));
         // The tasks are checked in the preferences and in the model, since clearing one would
         // leave the other with the old account's data.
         EXPECT_EQ(test.Model<ITaskModel>()->Tasks().Count(), 0U);
         EXPECT_EQ(test.Model<IStabChat>()->Messages().Count(), 0U);
     },
     "GreetingsWindowState", false},
    {"DeletionWithATokenNotInTheListKeepsTheList",
     [](Demonstration& test) {
         // Replaces the current token after the start with one the list does not hold. The
         // deletion must remove "QrGUID" and leave the list as it was, with its order and its
         // duplicate.
         test._preferences->SetString("QrGUID", std::string("another-token"));
         test.Model<IStabMain>()->OpenPolicy();
         test.Settle();
         test.Model<IPolicy>()->DeleteAccount();
         test.Settle();
         test.Model<IDeletePopup>()->Delete();
         test.Settle();
         EXPECT_FALSE(test._preferences->Has("QrGUID"));
         EXPECT_EQ(test.Tokens(), (std::vector<std::string>{OtherToken, Token, Token}));
     },
     "GreetingsWindowState", false},
    {"ClosingThePopupReturnsToThePolicyPageOpenedOnce",
     [](Demonstration& test) {
         test.Model<IStabMain>()->OpenPolicy();
         test.Settle();
         test.Model<IPolicy>()->DeleteAccount();
         test.Settle();
         test.Model<IDeletePopup>()->Close();
         test.Settle();
         EXPECT_FALSE(test.IsOpen<IDeletePopup>());
         EXPECT_TRUE(test.IsOpen<IPolicy>());
         // Counts the objects under the root for top windows. Returning from the popup enters the
         // policy state again; a second page built on top of the first would make this 2.
         EXPECT_EQ(test._topWindowRoot.GetGameObject().ChildCount(), 1U);
         EXPECT_EQ(test._preferences->GetString("QrGUID"), Token);
     },
     "PolicyState", false},
};

class StabStateScenarios : public Demonstration, public testing::WithParamInterface<Case> {};

TEST_P(StabStateScenarios, Run) {
    const Case& test = GetParam();
    // The steps take the fixture class, not the parameterized one, so the same object is passed
    // under its base type. Here "test" is the row, while inside the rows it names the fixture.
    Demonstration& demonstration = *this;
    demonstration.Start();
    // Fatal, because the steps call on the dock and the home, which are expected to be there from
    // the start.
    ASSERT_EQ(demonstration.State(), "StabMainState");
    test.Steps(demonstration);
    EXPECT_EQ(demonstration.State(), test.ExpectedState);
    EXPECT_EQ(demonstration.IsOpen<IStabDock>(), test.DockOpen);
    // Looks through the log of the whole run, so a window that failed to close halfway is noticed
    // even when the end state is the right one.
    EXPECT_FALSE(demonstration.Logged("Failed to close")) << demonstration.LogText();
}

INSTANTIATE_TEST_SUITE_P(Demonstration, StabStateScenarios, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

// Runs on the same fixture but with a bare category as its parameter, since the refusals share one
// course and differ in nothing else.
class HandleStabStatesRefusals : public Demonstration, public testing::WithParamInterface<EDockCategory> {};

TEST_P(HandleStabStatesRefusals, ACategoryWithoutADemonstrationTabIsRefusedByName) {
    Start();
    // A tab the demonstration dock does not show, as a signed-in dock would send it.
    Tap(GetParam());
    // The message has to name the category, built here with the same ToString, so a report from
    // the field tells which tab was asked for.
    EXPECT_TRUE(Logged("Unknown EDockCategory: " + ToString(GetParam()))) << LogText();
    // The machine stays in the state that sorts out the tabs, as no target was found to move on
    // to.
    EXPECT_EQ(State(), "HandleStabStates");
}

// These are the categories that the tab row's route leaves out. A category that gains a
// demonstration tab has to move from here to that route.
INSTANTIATE_TEST_SUITE_P(Demonstration, HandleStabStatesRefusals,
                         testing::Values(EDockCategory::None, EDockCategory::Bonuses, EDockCategory::Casino),
                         [](const testing::TestParamInfo<EDockCategory>& info) {
                             // The text serves as part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return ToString(info.param);
                         });

} // namespace
} // namespace Companion::StabStatesTests

/*
 * Runs the start-up against a loopback HTTP server and checks which first screen a stored token
 * leads to, how many sign-ins it costs, and that a non-empty token stays out of the log. A table
 * drives one parameterised test, which stores the settings, registers the scene, builds the
 * project and steps until a log line names the screen. A second test ends the application while a
 * sign-in reply is held back. In both, the server's address has to be in the configuration folder
 * before BuildProject loads it.
 */
#include "ApplicationHarness.h"
#include "Common/Preferences/IPreferences.h"
#include "Dock/DockViewBuilder.h"
#include "GreetingsWindow/GreetingsWindowViewBuilder.h"
#include "GreetingsWindow/IGreetingsWindow.h"
#include "LoadingScreen/LoadingScreenViewBuilder.h"
#include "Logger/ILogger.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Scopes/ApplicationScene.h"
#include "Stab/StabDock/StabDockViewBuilder.h"
#include "Stab/StabMainWindow/IStabMain.h"
#include "Stab/StabMainWindow/StabMainViewBuilder.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <gtest/gtest.h>
#include <optional>

namespace Companion::ApplicationTests {

namespace {

// The real scene "Application" with the views of the first screens.
void RegisterScene(Platform::AssetCatalogue& catalogue) {
    ApplicationScene::Register(catalogue);
    GreetingsWindowViewBuilder::Register(catalogue);
    StabDockViewBuilder::Register(catalogue);
    StabMainViewBuilder::Register(catalogue);
    LoadingScreenViewBuilder::Register(catalogue);
    DockViewBuilder::Register(catalogue);
}

// The state the user-interface machine shows, "(none)" before its first.
std::string CurrentScreen(const std::shared_ptr<IApplicationUIScopeFacade>& facade) {
    // Valid only once the facade holds a machine, so the test calls it after StepUntilHandedOver
    // has succeeded.
    const auto current = facade->ApplicationUI()->CurrentRequest();
    return current != nullptr ? std::string(current->GetStateType().Name()) : "(none)";
}

// ExpectedScreen is the word in the log line, while ExpectedState names the state the
// user-interface machine ends in; "Demonstration", for example, goes with "StabMainState".
struct Case {
    const char* Name;
    // Stored before the start; none leaves the key missing.
    std::optional<std::string> StoredToken;
    std::optional<std::string> StoredStabList;
    const char* ExpectedScreen;
    std::size_t ExpectedSignIns;
    // The user-interface state that follows.
    const char* ExpectedState = "GreetingsWindowState";
};

// The token the loopback server accepts at "/mobile/sign-in"; it refuses
// every other one with 401.
const std::string AcceptedToken = "accepted-user-token";

// With no stored list the configured tokens count, so both demonstration tokens cost no request. A
// token in other letter case, or one absent from the stored list, goes to the server, is refused
// and ends in Greetings with one sign-in. AcceptedToken has to stay defined above this table,
// which copies it during static initialisation in order of definition.
const Case Cases[] = {
    {"NoTokenOpensGreetings", std::nullopt, std::nullopt, "Greetings", 0},
    {"EmptyTokenCountsAsNone", "", std::nullopt, "Greetings", 0},
    // The demonstration mode's home, with no request to the server.
    {"FirstDemonstrationTokenOpensDemonstration", FirstStabToken, std::nullopt, "Demonstration", 0,
     "StabMainState"},
    {"SecondDemonstrationTokenOpensDemonstration", SecondStabToken, std::nullopt, "Demonstration", 0,
     "StabMainState"},
    {"DemonstrationTokenComparesCaseSensitively",
     "FIRST-DEMONSTRATION-TOKEN-OF-SIXTY-CHARACTERS-FOR-THE-TESTS1", std::nullopt, "Greetings", 1},
    {"TokenRemovedFromTheStoredListIsNoLongerADemonstration", FirstStabToken,
     R"({"Tokens":[")" + SecondStabToken + R"("]})", "Greetings", 1},
    {"DamagedStoredListIsNoDemonstration", FirstStabToken, "{not json", "Greetings", 1},
    {"AcceptedTokenOpensLoading", AcceptedToken, std::nullopt, "Loading", 1, "LoadingScreenState"},
    {"RefusedTokenOpensGreetingsAndStaysStored", "refused-user-token", std::nullopt, "Greetings", 1},
};

// The harness already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring a second Test base.
class AuthenticationStateOutcomes : public ApplicationHarness, public testing::WithParamInterface<Case> {};

TEST_P(AuthenticationStateOutcomes, RequestTheFirstScreen) {
    const Case& test = GetParam();
    Testing::LoopbackServer server;
    // One request per connection, so stopping the server waits for no idle client.
    server.Server().set_keep_alive_max_count(1);
    server.Server().Post("/mobile/sign-in", [](const httplib::Request& request, httplib::Response& response) {
        // Matches the exact text "qr_token":"accepted-user-token", so a body with a space after
        // the colon would be answered with 401.
        if (request.body.find(R"("qr_token":")" + AcceptedToken + R"(")") != std::string::npos) {
            response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
        } else {
            response.status = 401;
        }
    });
    server.Start();
    std::ofstream(ConfigFolder() / "ApiClient_Config.json")
        << R"({"ReleaseBaseUrl": ")" << server.BaseUrl() << R"("})";
    // A missing value leaves the key absent while an empty string stores it; the HasKey check
    // below tells the two apart.
    if (test.StoredToken) {
        Settings().SetString("QrGUID", *test.StoredToken);
    }
    if (test.StoredStabList) {
        Settings().SetString("StabQRs", *test.StoredStabList);
    }
    RegisterScene(Catalogue());
    // Set before the first frame is stepped, so the search for the token in the log also covers
    // the most detailed messages.
    BuildProject()->Resolve<ILogger>()->SetLogLevel(LogLevel::Verbose);
    ASSERT_TRUE(StepUntilHandedOver());
    // Network completions arrive between frames; no time passes meanwhile.
    ASSERT_TRUE(StepUntil(
        [&] { return !Lines(Platform::LogType::Log, "[AuthenticationState]: First screen: ").empty(); },
        1'000'000, 0.0));
    // These frames let the user-interface machine reach its state, and would also bring out a
    // second "First screen" line, which the comparison with a one-element list rejects.
    Step(30);

    std::size_t signIns = 0;
    for (const auto& request : server.Requests()) {
        // The comparison adds 1 for a sign-in and 0 for any other target.
        signIns += request.Target == "/mobile/sign-in";
    }
    EXPECT_EQ(signIns, test.ExpectedSignIns) << "the loading screen's own loads are not counted";
    const auto facade = Project()->Resolve<IApplicationUIScopeFacade>();
    EXPECT_EQ(CurrentScreen(facade), test.ExpectedState) << AllLogText();
    const auto windows = facade->Scope()->Resolve<IWindowService>();
    // Wrapping one side in std::string compares the text; two plain char pointers would compare
    // addresses. The greetings window has to be open in exactly the rows that expect its state,
    // and closed in the others.
    EXPECT_EQ(windows->IsOpen<IGreetingsWindow>(), test.ExpectedState == std::string("GreetingsWindowState"));
    if (std::string(test.ExpectedScreen) == "Demonstration") {
        EXPECT_TRUE(windows->IsOpen<IStabMain>()) << AllLogText();
    }
    EXPECT_EQ(
        Lines(Platform::LogType::Log, "[AuthenticationState]: First screen: "),
        std::vector<std::string>{std::string("[AuthenticationState]: First screen: ") + test.ExpectedScreen});
    // The stored token is neither changed nor written to the log.
    EXPECT_EQ(Settings().HasKey("QrGUID"), test.StoredToken.has_value());
    if (test.StoredToken) {
        EXPECT_EQ(Settings().GetString("QrGUID"), *test.StoredToken);
        // An empty string is found at position 0 of any text, so this check would fail for the row
        // that stores an empty token.
        if (!test.StoredToken->empty()) {
            EXPECT_EQ(AllLogText().find(*test.StoredToken), std::string::npos);
        }
    }
    EXPECT_TRUE(Lines(Platform::LogType::Error, "Error during FSM execution").empty()) << AllLogText();
    // The loading screen goes on to make loads of its own, and this server has a handler for the
    // sign-in path alone, so errors are accepted in that row.
    if (std::string(test.ExpectedScreen) != "Loading") {
        EXPECT_TRUE(Lines(Platform::LogType::Error).empty()) << AllLogText();
    }
}

// Case::Name becomes part of the test name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Tokens, AuthenticationStateOutcomes, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

TEST_F(ApplicationHarness, SignInCutShortByTheEndOfTheApplicationOpensNoScreen) {
    Testing::LoopbackServer server;
    server.Server().set_keep_alive_max_count(1);
    server.Server().Post("/mobile/sign-in", [&server](const httplib::Request&, httplib::Response& response) {
        // Holds the reply on the server's side until OpenGates, which keeps the sign-in unfinished
        // for as long as the test needs.
        server.WaitAtGate();
        response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
    });
    server.Start();
    std::ofstream(ConfigFolder() / "ApiClient_Config.json")
        << R"({"ReleaseBaseUrl": ")" << server.BaseUrl() << R"("})";
    Settings().SetString("QrGUID", AcceptedToken);
    RegisterScene(Catalogue());
    BuildProject();
    ASSERT_TRUE(StepUntilHandedOver());
    // One waiting handler proves that the request is under way; disposing earlier could end the
    // application before any sign-in had begun, and the test would show nothing.
    ASSERT_TRUE(StepUntil([&] { return server.WaitingAtGate() == 1; }, 1'000'000, 0.0));

    // The order matters: the reply is released only after the project is gone. With the gates
    // opened first, the sign-in could complete normally and log its first screen.
    DisposeProject();
    server.OpenGates();
    // A few more frames give a late completion the chance to run, so the checks below would notice
    // it.
    Step(3);

    EXPECT_TRUE(Lines(Platform::LogType::Log, "[AuthenticationState]: First screen: ").empty())
        << AllLogText();
    EXPECT_TRUE(Lines(Platform::LogType::Error, "Error during FSM execution").empty()) << AllLogText();
}

} // namespace

} // namespace Companion::ApplicationTests

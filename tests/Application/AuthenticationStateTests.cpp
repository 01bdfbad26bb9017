#include "ApplicationHarness.h"
#include "ApplicationUI/ApplicationUIInstaller.h"
#include "ApplicationUI/FirstScreen.h"
#include "Common/Preferences/IPreferences.h"
#include "Logger/ILogger.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Veltrane/State.h"

#include <gtest/gtest.h>
#include <optional>

namespace Companion::ApplicationTests {

namespace {

struct Journal {
    std::vector<std::string> Screens;
};

// Stand in for the states of the greetings screen, the demonstration mode
// and the loading screen.
class GreetingsProbe final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<Journal>;
    explicit GreetingsProbe(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken) override {
        _journal->Screens.push_back("Greetings");
        return Platform::Task<>::CompletedTask();
    }

private:
    std::shared_ptr<Journal> _journal;
};

class DemonstrationProbe final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<Journal>;
    explicit DemonstrationProbe(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken) override {
        _journal->Screens.push_back("Demonstration");
        return Platform::Task<>::CompletedTask();
    }

private:
    std::shared_ptr<Journal> _journal;
};

class LoadingProbe final : public Veltrane::State<IApplicationUI, bool> {
public:
    using Inject = Platform::Dependencies<Journal>;
    explicit LoadingProbe(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}

protected:
    Platform::Task<> ExecuteAsync(bool isClaimingBonus, Platform::CancellationToken) override {
        _journal->Screens.push_back(isClaimingBonus ? "Loading claiming bonus" : "Loading");
        return Platform::Task<>::CompletedTask();
    }

private:
    std::shared_ptr<Journal> _journal;
};

// The scene's scope with the probes in place of the windows' states.
class ProbeSceneScope final : public Platform::Component, public Platform::ScopeOwner {
public:
    std::shared_ptr<Journal> SharedJournal = std::make_shared<Journal>();

protected:
    void Configure(Platform::ContainerBuilder& builder) override {
        ApplicationUIInstaller().Install(builder);
        builder.RegisterInstance(SharedJournal);
        builder.Register<GreetingsProbe>(Platform::Lifetime::Singleton);
        builder.Register<DemonstrationProbe>(Platform::Lifetime::Singleton);
        builder.Register<LoadingProbe>(Platform::Lifetime::Singleton);
        builder.RegisterFactory<FirstScreenRequest>(
            FirstScreenRequest([](IApplicationUI& applicationUI, FirstScreen screen) {
                switch (screen) {
                case FirstScreen::Greetings:
                    applicationUI.RequestTransition<GreetingsProbe>();
                    break;
                case FirstScreen::Demonstration:
                    applicationUI.RequestTransition<DemonstrationProbe>();
                    break;
                case FirstScreen::Loading:
                    applicationUI.RequestTransition<LoadingProbe>(false);
                    break;
                }
            }));
    }
    bool ReceivesFrameCalls() const override { return false; }
};

struct Case {
    const char* Name;
    // Stored before the start; none leaves the key missing.
    std::optional<std::string> StoredToken;
    std::optional<std::string> StoredStabList;
    const char* ExpectedScreen;
    std::size_t ExpectedSignIns;
};

// The token the loopback server accepts at "/mobile/sign-in"; it refuses
// every other one with 401.
const std::string AcceptedToken = "accepted-user-token";

const Case Cases[] = {
    {"NoTokenOpensGreetings", std::nullopt, std::nullopt, "Greetings", 0},
    {"EmptyTokenCountsAsNone", "", std::nullopt, "Greetings", 0},
    {"FirstDemonstrationTokenOpensDemonstration", FirstStabToken, std::nullopt, "Demonstration", 0},
    {"SecondDemonstrationTokenOpensDemonstration", SecondStabToken, std::nullopt, "Demonstration", 0},
    {"DemonstrationTokenComparesCaseSensitively",
     "FIRST-DEMONSTRATION-TOKEN-OF-SIXTY-CHARACTERS-FOR-THE-TESTS1", std::nullopt, "Greetings", 1},
    {"TokenRemovedFromTheStoredListIsNoLongerADemonstration", FirstStabToken,
     R"({"Tokens":[")" + SecondStabToken + R"("]})", "Greetings", 1},
    {"DamagedStoredListIsNoDemonstration", FirstStabToken, "{not json", "Greetings", 1},
    {"AcceptedTokenOpensLoading", AcceptedToken, std::nullopt, "Loading", 1},
    {"RefusedTokenOpensGreetingsAndStaysStored", "refused-user-token", std::nullopt, "Greetings", 1},
};

class AuthenticationStateOutcomes : public ApplicationHarness, public testing::WithParamInterface<Case> {};

TEST_P(AuthenticationStateOutcomes, RequestTheFirstScreen) {
    const Case& test = GetParam();
    Testing::LoopbackServer server;
    // One request per connection, so stopping the server waits for no idle client.
    server.Server().set_keep_alive_max_count(1);
    server.Server().Post("/mobile/sign-in", [](const httplib::Request& request, httplib::Response& response) {
        if (request.body.find(R"("qr_token":")" + AcceptedToken + R"(")") != std::string::npos) {
            response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
        } else {
            response.status = 401;
        }
    });
    server.Start();
    std::ofstream(ConfigFolder() / "ApiClient_Config.json")
        << R"({"ReleaseBaseUrl": ")" << server.BaseUrl() << R"("})";
    if (test.StoredToken) {
        Settings().SetString("QrGUID", *test.StoredToken);
    }
    if (test.StoredStabList) {
        Settings().SetString("StabQRs", *test.StoredStabList);
    }
    ProbeSceneScope* sceneScope = nullptr;
    Catalogue().RegisterScene("Application", [&sceneScope](Platform::Scene& scene) {
        sceneScope = &scene.CreateGameObject("Application").AddComponent<ProbeSceneScope>();
    });
    BuildProject()->Resolve<ILogger>()->SetLogLevel(LogLevel::Verbose);
    ASSERT_TRUE(StepUntilHandedOver());
    // Network completions arrive between frames; no time passes meanwhile.
    ASSERT_TRUE(StepUntil([&] { return !sceneScope->SharedJournal->Screens.empty(); }, 1'000'000, 0.0));
    Step(3);

    EXPECT_EQ(server.RequestCount(), test.ExpectedSignIns);
    ASSERT_NE(sceneScope, nullptr);
    EXPECT_EQ(sceneScope->SharedJournal->Screens, std::vector<std::string>{test.ExpectedScreen});
    EXPECT_EQ(
        Lines(Platform::LogType::Log, "[AuthenticationState]: First screen: "),
        std::vector<std::string>{std::string("[AuthenticationState]: First screen: ") + test.ExpectedScreen});
    // The stored token is neither changed nor written to the log.
    EXPECT_EQ(Settings().HasKey("QrGUID"), test.StoredToken.has_value());
    if (test.StoredToken) {
        EXPECT_EQ(Settings().GetString("QrGUID"), *test.StoredToken);
        if (!test.StoredToken->empty()) {
            EXPECT_EQ(AllLogText().find(*test.StoredToken), std::string::npos);
        }
    }
    EXPECT_TRUE(Lines(Platform::LogType::Error).empty()) << AllLogText();
}

INSTANTIATE_TEST_SUITE_P(Tokens, AuthenticationStateOutcomes, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

TEST_F(ApplicationHarness, SignInCutShortByTheEndOfTheApplicationOpensNoScreen) {
    Testing::LoopbackServer server;
    server.Server().set_keep_alive_max_count(1);
    server.Server().Post("/mobile/sign-in", [&server](const httplib::Request&, httplib::Response& response) {
        server.WaitAtGate();
        response.set_content(R"({"access_token":"A1","token_type":"JWT"})", "application/json");
    });
    server.Start();
    std::ofstream(ConfigFolder() / "ApiClient_Config.json")
        << R"({"ReleaseBaseUrl": ")" << server.BaseUrl() << R"("})";
    Settings().SetString("QrGUID", AcceptedToken);
    ProbeSceneScope* sceneScope = nullptr;
    Catalogue().RegisterScene("Application", [&sceneScope](Platform::Scene& scene) {
        sceneScope = &scene.CreateGameObject("Application").AddComponent<ProbeSceneScope>();
    });
    BuildProject();
    ASSERT_TRUE(StepUntilHandedOver());
    ASSERT_TRUE(StepUntil([&] { return server.WaitingAtGate() == 1; }, 1'000'000, 0.0));
    const std::shared_ptr<Journal> journal = sceneScope->SharedJournal;

    DisposeProject();
    server.OpenGates();
    Step(3);

    EXPECT_TRUE(journal->Screens.empty());
    EXPECT_TRUE(Lines(Platform::LogType::Log, "[AuthenticationState]: First screen: ").empty())
        << AllLogText();
    EXPECT_TRUE(Lines(Platform::LogType::Error, "Error during FSM execution").empty()) << AllLogText();
}

} // namespace

} // namespace Companion::ApplicationTests

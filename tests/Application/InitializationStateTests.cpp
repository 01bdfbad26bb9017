/*
 * Checks the first state of the application machine: the frame rate it takes from the display, the
 * demonstration tokens it stores, and the hand-over of the scene's user-interface machine to the
 * facade. The successful runs step the loop until the hand-over and then compare settings, log and
 * scopes. The failing runs use a missing or incomplete scene and expect a single error, an empty
 * facade and a machine that is still in InitializationState.
 */
#include "Application/IApplication.h"
#include "Application/Impls/States/AuthenticationState.h"
#include "Application/Impls/States/InitializationState.h"
#include "ApplicationHarness.h"
#include "ApplicationUI/IApplicationUI.h"
#include "GreetingsWindow/GreetingsWindowViewBuilder.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Scopes/ApplicationScene.h"
#include "Veltrane/StateType.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

namespace Companion::ApplicationTests {

namespace {

TEST(InitializationStateFrameRate, FollowsTheDisplayWithAFloorOf30) {
    struct Case {
        Platform::RefreshRate Rate;
        int Expected;
    };
    // 60000/1001 is about 59.94 and has to give 60, so the quotient may not be cut off. 24 is
    // raised to 30, a zero denominator also gives 30 without a division, and 4294967295, too large
    // for an int, is capped at INT_MAX.
    const Case cases[] = {
        {{60000, 1001}, 60},
        {{60, 1}, 60},
        {{90, 1}, 90},
        {{144, 1}, 144},
        {{120, 1}, 120},
        {{24, 1}, 30},
        {{30, 1}, 30},
        {{60, 0}, 30},
        {{0, 0}, 30},
        {{0, 1}, 30},
        {{4294967295U, 1}, INT_MAX},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.Rate.numerator) + "/" + std::to_string(test.Rate.denominator));
        EXPECT_EQ(InitializationState::GetMaxFrameRate(test.Rate), test.Expected);
    }
}

class InitializationStateRun : public ApplicationHarness {};

TEST_F(InitializationStateRun, FirstStartSeedsTokensLoadsTheSceneAndHandsOverItsMachine) {
    // Replaces the plain 60/1 of the harness, so the target rate of 60 checked below also covers
    // rounding in the real start-up; cutting off would give 59.
    Platform::Screen::SetCurrentResolution({1080, 2400, {60000, 1001}});
    ApplicationScene::Register(Catalogue());
    GreetingsWindowViewBuilder::Register(Catalogue());
    std::shared_ptr<Platform::LifetimeScope> project = BuildProject();
    ASSERT_TRUE(StepUntilHandedOver());
    // The hand-over is seen before the application machine has settled in its next state; these
    // frames let it get there.
    Step(2);

    EXPECT_EQ(Platform::TargetFrameRate(), 60);
    auto facade = project->Resolve<IApplicationUIScopeFacade>();
    ASSERT_NE(facade->Scope(), nullptr);
    EXPECT_EQ(facade->Scope()->Parent(), project);
    // Both sides have to be the same object: the facade passes on the machine owned by the scene's
    // scope, not a second instance.
    EXPECT_EQ(facade->ApplicationUI(), facade->Scope()->Resolve<IApplicationUI>());
    // The application machine now idles in AuthenticationState.
    EXPECT_EQ(project->Resolve<IApplication>()->CurrentRequest()->GetStateType(),
              Veltrane::StateType::Of<AuthenticationState>());
    // The prefix stops at the state's name, so any other line logged by this state would fail the
    // comparison too.
    EXPECT_EQ(Lines(Platform::LogType::Log, "[AuthenticationState]"),
              std::vector<std::string>{"[AuthenticationState]: First screen: Greetings"});
    EXPECT_TRUE(Lines(Platform::LogType::Error).empty()) << AllLogText();

    // The preferences save on the way out; the next start reads them.
    DisposeProject();
    // A second settings object on the same folder reads what was saved, whereas Settings() would
    // answer from the object already in use.
    Platform::Storage::PlayerSettings nextStart(DataFolder());
    EXPECT_EQ(nextStart.GetString("StabQRs"),
              R"({"Tokens":[")" + FirstStabToken + R"(",")" + SecondStabToken + R"("]})");
}

TEST_F(InitializationStateRun, SeedsTheDemonstrationTokensOnlyWhenTheKeyIsMissing) {
    struct Case {
        const char* Name;
        std::optional<std::string> Stored;
        bool Configured;
        std::optional<std::string> Expected;
    };
    const std::string seeded = R"({"Tokens":[")" + FirstStabToken + R"(",")" + SecondStabToken + R"("]})";
    const std::string shortened = R"({"Tokens":[")" + SecondStabToken + R"("]})";
    // Any stored text wins over the configured tokens, even "{damaged", which is no valid list.
    // With nothing configured the key stays missing; no empty list is written.
    const Case cases[] = {
        {"Fresh", std::nullopt, true, seeded},
        {"ShortenedListStays", shortened, true, shortened},
        {"AnythingStoredStays", "{damaged", true, "{damaged"},
        {"NothingConfiguredStoresNothing", std::nullopt, false, std::nullopt},
    };
    ApplicationScene::Register(Catalogue());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // The rows share one settings object. Without this, the last row would still find
        // "{damaged" from the row before it, although it expects no key.
        Settings().DeleteAll();
        if (test.Stored) {
            Settings().SetString("StabQRs", *test.Stored);
        }
        std::vector<ConfigObject> configObjects = ProjectScope::LoadConfigObjects({ConfigFolder()});
        if (!test.Configured) {
            // An empty folder list leaves out StabQR_Config.json, so this project has no tokens to
            // seed.
            configObjects = ProjectScope::LoadConfigObjects({});
        }
        BuildProject(std::move(configObjects));
        ASSERT_TRUE(StepUntilHandedOver());
        EXPECT_EQ(Settings().HasKey("StabQRs"), test.Expected.has_value());
        if (test.Expected) {
            EXPECT_EQ(Settings().GetString("StabQRs"), *test.Expected);
        }
        // Ends this project before the next row clears and refills the settings they share.
        DisposeProject();
    }
}

// A scene scope that registers nothing.
class EmptySceneScope final : public Platform::Component, public Platform::ScopeOwner {
protected:
    void Configure(Platform::ContainerBuilder&) override {}
    bool ReceivesFrameCalls() const override { return false; }
};

struct FailureCase {
    const char* Name;
    // Registers the scene "Application"; null registers none.
    std::function<void(Platform::Scene&)> Scene;
    // Compared as a prefix, so the text after it, such as the message of the exception, is left
    // open.
    const char* ExpectedError;
};

// Each row gets one step further than the one before: no scene, a scene without a scope, then a
// scope that cannot resolve the machine.
const FailureCase FailureCases[] = {
    {"MissingSceneIsLoggedOnceAndNotRetried", nullptr, "Error during FSM execution\nException: "},
    {"SceneWithoutScope", [](Platform::Scene& scene) { scene.CreateGameObject("Application"); },
     "[InitializationState]: Container in scene 'Application' not found"},
    {"ScopeWithoutTheMachine",
     [](Platform::Scene& scene) { scene.CreateGameObject("Application").AddComponent<EmptySceneScope>(); },
     "[InitializationState]: Resolve 'Companion::IApplicationUI' failed"},
};

class InitializationStateFailures : public ApplicationHarness,
                                    public testing::WithParamInterface<FailureCase> {};

TEST_P(InitializationStateFailures, AreReportedOnceAndShowNoScreen) {
    const FailureCase& test = GetParam();
    // An empty std::function tests as false, so the first row leaves the catalogue without the
    // scene.
    if (test.Scene) {
        Catalogue().RegisterScene("Application", test.Scene);
    }
    std::shared_ptr<Platform::LifetimeScope> project = BuildProject();
    // A fixed number of frames, since no hand-over is expected here; a retry in a later frame
    // would add a second error and fail the count.
    Step(30);

    const std::vector<std::string> errors = Lines(Platform::LogType::Error);
    // Stops the test on a wrong count, because errors[0] below must not be read from an empty
    // list.
    ASSERT_EQ(errors.size(), 1U) << AllLogText();
    EXPECT_EQ(errors[0].rfind(test.ExpectedError, 0), 0U) << errors[0];
    auto facade = project->Resolve<IApplicationUIScopeFacade>();
    EXPECT_EQ(facade->ApplicationUI(), nullptr);
    EXPECT_EQ(project->Resolve<IApplication>()->CurrentRequest()->GetStateType(),
              Veltrane::StateType::Of<InitializationState>());
}

INSTANTIATE_TEST_SUITE_P(Scenes, InitializationStateFailures, testing::ValuesIn(FailureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.Name; });

} // namespace

} // namespace Companion::ApplicationTests

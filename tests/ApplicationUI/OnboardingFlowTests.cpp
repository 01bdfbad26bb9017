/*
 * Drives the machine from the welcome window through the steps and the headset to the loading
 * screen, and checks states, views, log entries and script counters on the way. Each test gets a
 * new fixture with its own scope, so nothing carries over between tests, while rounds inside one
 * test share windows, models and counters. The tab requested at the end has no window here, so the
 * log entry naming it serves as proof of which tab was chosen, and the machine stays on the
 * loading screen. Waits are in frames, sixty to the second.
 */
#include "ApplicationUI/OnboardingFlowFixture.h"
#include "ApplicationUI/States/LoadingScreen/LoadingScreenState.h"
#include "ApplicationUI/States/Tutorial/StepsTutorialState.h"
#include "ApplicationUI/States/Tutorial/VRRegistrationWaitingState.h"
#include "ApplicationUI/States/Tutorial/WelcomeTutorialState.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/UI/Theme.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Companion::EDockCategory;
using Companion::LoadingScreenState;

// The tab states' windows are not in this scope: the machine reports the
// request of the loading screen that it could not serve.
std::string NotFound(const char* state) {
    // The result is used as a substring for Logged, so "MainWindowState" matches every entry that
    // names this state, whatever else the entry says.
    return state;
}

class OnboardingFlowTests : public Testing::OnboardingFlowFixture {
protected:
    OnboardingFlowTests() { BuildScope(); }

    // Runs the road from the welcome window to the headset step.
    void ThroughTheTutorial() {
        // Works from a fresh machine as well as from a loading screen left by an earlier round. A
        // failed assertion here returns to the caller, which carries on.
        _machine->RequestTransition<Companion::WelcomeTutorialState>();
        ASSERT_TRUE(Until([&] { return Welcome() != nullptr && Welcome()->IsActiveAndEnabled(); }));
        Step(30);
        Testing::Click(Welcome()->ContinueButton());
        ASSERT_TRUE(Until([&] { return Current() == "StepsTutorialState"; }));
        // The step window's model is kept for the run: a second visit
        // starts from the last step.
        for (int presses = 0; presses < 10 && Current() == "StepsTutorialState"; ++presses) {
            // Three configured steps take three presses on a first visit. The cap of ten ends the
            // loop if the state never changes, and the wait below then reports it.
            ContinueStep();
            // Gives the press time to reach the machine before the loop reads the state again.
            // Without it, the loop could wait for a button on a window that is already leaving.
            Step(2);
        }
        // The state can be current before its window is up, so both are awaited; callers use the
        // headset view straight away.
        ASSERT_TRUE(Until([&] { return Current() == "VRRegistrationWaitingState" && Headset() != nullptr; }));
        Step(30);
    }
};

// Runs two rounds in one scope. Claiming the bonus must lead to the bonuses tab and plain
// continuing to the main one, and both must mark the tutorial as passed.
TEST_F(OnboardingFlowTests, RoadFromTheWelcomeVideoToTheTabChosenAtTheHeadsetStep) {
    struct Case {
        const char* Name;
        bool ClaimBonus;
        const char* NextTab;
    };
    Platform::Task<bool> signIn = _client->TryAuthenticate("qr-1", "push-1");
    Finish(signIn);
    for (const Case test : {Case{"ClaimBonus", true, "BonusesWindowState"},
                            Case{"ContinueWithoutBonus", false, "MainWindowState"}}) {
        SCOPED_TRACE(test.Name);
        ThroughTheTutorial();
        EXPECT_FALSE(TutorialPassed());
        if (test.ClaimBonus) {
            // The bonus is offered once the headset is activated.
            Queue("/mobile/device/info", {{200, R"({"is_activated":true})"}});
            Testing::Click(Headset()->AuthorizeAttemptButton());
            // The reference outlives the pointer returned by Resolve, so it relies on the scope
            // keeping this same model, the one the window shows.
            auto& model = *_scope->Resolve<Companion::IVRRegistrationTutorial>();
            ASSERT_TRUE(
                Network([&] { return model.VRState().Value() == Companion::EVRTutorialState::Success; }));
            ASSERT_TRUE(Until([&] { return Headset()->ClaimBonusButton()->IsInteractable(); }));
        }
        // Without an activation, continuing still ends the tutorial.
        Testing::Click(test.ClaimBonus ? Headset()->ClaimBonusButton() : Headset()->ContinueButton());
        // Exactly one entry is expected in both rounds because the log is cleared at the end of
        // each.
        ASSERT_TRUE(Until([&] { return Logged(NotFound(test.NextTab)) == 1; }));
        EXPECT_TRUE(TutorialPassed());
        EXPECT_EQ(Current(), "LoadingScreenState");
        EXPECT_EQ(_machine->CurrentRequest()->GetStateType().Name(), "LoadingScreenState");
        // The single error is the tab request that could not be served; a second one would mean
        // that another state on the road failed.
        EXPECT_EQ(Logged("Error during FSM execution"), 1U);
        // The earlier windows are gone; the loading screen stays over them.
        Step(60);
        EXPECT_EQ(Welcome(), nullptr);
        EXPECT_EQ(Steps(), nullptr);
        EXPECT_EQ(Headset(), nullptr);
        EXPECT_NE(Loading(), nullptr);
        // Without this, the second round would count two execution errors, and without removing
        // the key below it would begin with the tutorial already passed.
        _log.Clear();
        _preferences->Remove(Companion::SavePath::TutorialPassedPath);
        // The next round starts from a closed loading screen.
        Platform::Task<> closing = _windows->CloseAsync<Companion::ILoadingScreen>();
        Settle(closing);
    }
}

TEST_F(OnboardingFlowTests, WelcomeVideoIsAssignedBeforeTheWindowAndStoppedWhenItCloses) {
    ASSERT_TRUE(
        _mediaPlayer.OpenMedia(Platform::MediaLocation::RelativeToAssetsFolder, "videos/Welcome.mp4"));
    _machine->RequestTransition<Companion::WelcomeTutorialState>();
    ASSERT_TRUE(Until([&] { return Welcome() != nullptr; }));
    // Compares addresses: the view must show the very player the fixture owns, and must have it as
    // soon as the view can be found.
    EXPECT_EQ(Welcome()->TargetGUI()->Player(), &_mediaPlayer);
    Step(30);
    EXPECT_TRUE(_mediaPlayer.IsPlaying());
    Testing::Click(Welcome()->ContinueButton());
    ASSERT_TRUE(Until([&] { return Current() == "StepsTutorialState"; }));
    // No frame runs between the state change and this check, so the video has to be stopped by the
    // time the steps state is current, even if the welcome view goes a little later.
    EXPECT_FALSE(_mediaPlayer.IsPlaying());
    ASSERT_TRUE(Until([&] { return Welcome() == nullptr; }));
}

TEST_F(OnboardingFlowTests, SecondWelcomeInOneRunWaitsForAPressOfItsOwn) {
    _machine->RequestTransition<Companion::WelcomeTutorialState>();
    ASSERT_TRUE(Until([&] { return Welcome() != nullptr && Welcome()->IsActiveAndEnabled(); }));
    Step(30);
    Testing::Click(Welcome()->ContinueButton());
    // Waiting for the first view to go ensures that the next one found belongs to the second
    // visit.
    ASSERT_TRUE(Until([&] { return Current() == "StepsTutorialState" && Welcome() == nullptr; }));

    // The steps state is still waiting for presses, so the request is forced instead of waiting
    // for that state to finish.
    _machine->RequestTransition<Companion::WelcomeTutorialState>(true);
    ASSERT_TRUE(Until([&] { return Welcome() != nullptr && Welcome()->IsActiveAndEnabled(); }));
    // Two seconds are ample for an old press to take effect; had it been accepted, the steps state
    // would be current by now.
    Step(120);
    // The press of the first visit is replayed to the new wait, and ignored.
    EXPECT_EQ(Current(), "WelcomeTutorialState");
    Testing::Click(Welcome()->ContinueButton());
    ASSERT_TRUE(Until([&] { return Current() == "StepsTutorialState"; }));
}

TEST_F(OnboardingFlowTests, StepCounterShowsTheConfiguredNumberOfSteps) {
    _machine->RequestTransition<Companion::StepsTutorialState>();
    ASSERT_TRUE(Until([&] { return Steps() != nullptr; }));
    // Looks the window up on every call and copies the text, so the comparison is by content and
    // always against the current view.
    auto counter = [&] { return std::string(Steps()->Counter()->GetText()); };
    ContinueStep();
    ASSERT_TRUE(Until([&] { return counter() == "2/3"; }));
    ContinueStep();
    ASSERT_TRUE(Until([&] { return counter() == "3/3"; }));
    ContinueStep();
    ASSERT_TRUE(Until([&] { return Current() == "VRRegistrationWaitingState"; }));
}

TEST_F(OnboardingFlowTests, StepCountsThatDisagreeAreLoggedAndTheTutorialStillEnds) {
    // The view has six texts and six clips; a configuration of eight steps
    // runs the last two without a text of their own.
    _tutorialConfig->SetMaxTutorialSteps(8);
    _machine->RequestTransition<Companion::StepsTutorialState>();
    ASSERT_TRUE(Until([&] { return Steps() != nullptr; }));
    // The disagreement is reported once, when the window opens, and not again for each step.
    EXPECT_EQ(Logged("Tutorial has 8 steps but 6 step texts and 6 clips"), 1U);
    // Presses one to six leave steps that have a text, seven and eight leave steps without one,
    // and the eighth ends the tutorial.
    for (int step = 0; step < 8; ++step) {
        ContinueStep();
    }
    ASSERT_TRUE(Until([&] { return Current() == "VRRegistrationWaitingState"; }));
    EXPECT_EQ(Logged("Tutorial step 7 has no text"), 1U);
    EXPECT_EQ(Logged("Tutorial step 8 has no text"), 1U);
    // Missing texts must not surface as a failure of the state itself.
    EXPECT_EQ(Logged("Error during FSM execution"), 0U);
}

TEST_F(OnboardingFlowTests, ContinueIsDisabledDuringAStepTransitionAndEnabledAfter) {
    _machine->RequestTransition<Companion::StepsTutorialState>();
    ASSERT_TRUE(Until([&] { return Steps() != nullptr; }));
    ContinueStep();
    // One frame is enough for the press to begin the transition, yet too short for it to end.
    Step();
    EXPECT_FALSE(Steps()->ContinueButton()->IsInteractable());
    // A press during the transition does nothing.
    Testing::Click(Steps()->ContinueButton());
    ASSERT_TRUE(Until([&] { return Steps()->ContinueButton()->IsInteractable(); }));
    auto& model = *_scope->Resolve<Companion::ITutorialWindowModel>();
    // Two presses were made but one counted: the number went from 1 to 2, where an accepted second
    // press would have taken it further.
    EXPECT_EQ(model.StepNumber().Value(), 2);
}

TEST_F(OnboardingFlowTests, LoadingScreenStartsTheSignedInServicesAndWaitsForItsLoads) {
    struct Case {
        const char* Name;
        Companion::EInitializingState Partners;
        int PartnerLoads;
    };
    // Only partners that were never loaded are requested. Loaded ones need no request, and a load
    // already under way must not be started twice.
    const Case cases[] = {
        {"PartnersNeverLoaded", Companion::EInitializingState::None, 1},
        {"PartnersLoaded", Companion::EInitializingState::Done, 0},
        {"PartnersLoading", Companion::EInitializingState::Pending, 0},
    };
    int round = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        ++round;
        _partners->State = test.Partners;
        // The partner counter restarts each round, while the feed, push, permission and stream
        // counters keep adding up and are compared with the round number, as is the uncleared log.
        _partners->Loads = 0;
        // A false payload leads to the main tab, a true one to the bonuses tab. From the second
        // round on, this request also leaves the previous loading screen, which opens the dock;
        // hence the check for a round above 1 below.
        _machine->RequestTransition<LoadingScreenState>(LoadingScreenState::Payload{false});
        ASSERT_TRUE(
            Until([&] { return Logged(NotFound("MainWindowState")) == static_cast<std::size_t>(round); }));
        EXPECT_EQ(_partners->Loads, test.PartnerLoads);
        EXPECT_EQ(_feed->Loads, round);
        EXPECT_EQ(_push->Initializations, round);
        EXPECT_EQ(_permissions->NotificationRequests, round);
        EXPECT_EQ(_stream->Starts, round);
        // The dock follows the unread count from now on, but opens only
        // when the loading screen is left.
        EXPECT_EQ(_windows->IsOpen<Companion::IDock>(), round > 1);
        Platform::Task<> closing = _windows->CloseAsync<Companion::ILoadingScreen>();
        Settle(closing);
    }
}

TEST_F(OnboardingFlowTests, FailedLoadsShowRetryWhichRunsThemAgain) {
    // Outcomes are used up in order. First pass: partners fail, feed loads. First retry: partners
    // load, feed fails. Second retry: the feed alone is requested and loads.
    _partners->Outcomes = {false, true};
    _feed->Outcomes = {true, false, true};
    _machine->RequestTransition<LoadingScreenState>(LoadingScreenState::Payload{true});
    ASSERT_TRUE(Until([&] {
        return Loading() != nullptr && Loading()->RetryButton()->GetGameObject().ActiveInHierarchy();
    }));
    EXPECT_EQ(Logged("Failed to load partners or feed"), 1U);
    // Two idle seconds show that nothing is retried until the button is pressed.
    Step(120);
    EXPECT_EQ(_partners->Loads, 1);

    // The partners come, the feed fails: the message shows again.
    Testing::Click(Loading()->RetryButton());
    // Checked before any frame runs, so the retry has to begin within the click itself.
    EXPECT_EQ(Logged("Retrying partners and feed loading"), 1U);
    ASSERT_TRUE(Until([&] { return Logged("Failed to load partners or feed") == 2; }));
    EXPECT_TRUE(Loading()->RetryButton()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(_partners->Loads, 2);
    EXPECT_EQ(_feed->Loads, 2);

    // Partners are loaded now: the next retry loads only the feed.
    Testing::Click(Loading()->RetryButton());
    // The bonus choice given with the first request must survive both retries.
    ASSERT_TRUE(Until([&] { return Logged(NotFound("BonusesWindowState")) == 1; }));
    EXPECT_EQ(_partners->Loads, 2);
    EXPECT_EQ(_feed->Loads, 3);
    EXPECT_FALSE(Loading()->RetryButton()->GetGameObject().ActiveInHierarchy());
    // The stream starts once for the whole visit, however many retries it took.
    EXPECT_EQ(_stream->Starts, 1);
}

TEST_F(OnboardingFlowTests, LeavingTheLoadingScreenClosesItAndOpensTheDock) {
    _machine->RequestTransition<LoadingScreenState>(LoadingScreenState::Payload{false});
    ASSERT_TRUE(Until([&] { return Logged(NotFound("MainWindowState")) == 1; }));
    EXPECT_FALSE(_windows->IsOpen<Companion::IDock>());
    // Any next state leaves it; a second visit of the steps window serves.
    _machine->RequestTransition<Companion::StepsTutorialState>();
    // Closing the loading screen and opening the dock take frames of their own, so the wait covers
    // both before the window service is asked.
    ASSERT_TRUE(Until([&] { return DockBar() != nullptr && Loading() == nullptr; }));
    EXPECT_TRUE(_windows->IsOpen<Companion::IDock>());
    EXPECT_FALSE(_windows->IsOpen<Companion::ILoadingScreen>());
    EXPECT_EQ(Logged("Failed to open dock screen"), 0U);
}

TEST_F(OnboardingFlowTests, HeadsetActivationShowsEveryLookAndAFailedRequestIsLogged) {
    Platform::Task<bool> signIn = _client->TryAuthenticate("qr-1", "push-1");
    Finish(signIn);
    ThroughTheTutorial();
    auto& model = *_scope->Resolve<Companion::IVRRegistrationTutorial>();

    Queue("/mobile/device/info", {{500, "{}"}, {200, R"({"is_activated":true})"}});
    Testing::Click(Headset()->AuthorizeAttemptButton());
    // No frame has run since the press, so the state must change inside the click; that is what
    // lets the second press be turned away.
    EXPECT_EQ(model.VRState().Value(), Companion::EVRTutorialState::Activating);
    // A second press while the request runs sends nothing more.
    Testing::Click(Headset()->AuthorizeAttemptButton());
    ASSERT_TRUE(Network([&] { return model.VRState().Value() == Companion::EVRTutorialState::Failed; }));
    EXPECT_EQ(Logged("Failed to activate VR headset"), 1U);
    // Had the second press sent a request, there would be two here, and it would have taken the
    // 200 reply meant for the later attempt.
    EXPECT_EQ(RequestsTo("/mobile/device/info").size(), 1U);
    Step(60);

    Testing::Click(Headset()->AuthorizeAttemptButton());
    ASSERT_TRUE(Network([&] { return model.VRState().Value() == Companion::EVRTutorialState::Success; }));
    Step(60);
    const Platform::Color glow = Headset()->BackgroundGradient()->Color1();
    // The glow is compared with a tolerance after a second of frames, as an animated colour may
    // stop marginally short of its target.
    EXPECT_NEAR(glow.g, Platform::Theme::Colors::Good.g, 0.01F);
    EXPECT_FLOAT_EQ(Headset()->BackgroundGradient()->Color2().a, 0.0F);
    Testing::Click(Headset()->ClaimBonusButton());
    ASSERT_TRUE(Until([&] { return Current() == "LoadingScreenState"; }));
    EXPECT_TRUE(TutorialPassed());
}

// The headset state is left without any of its buttons being pressed. The passed mark must stay
// unset, and the interruption must not be logged as an error.
TEST_F(OnboardingFlowTests, ForcedRequestEndsTheHeadsetStepWithoutPassingTheTutorial) {
    ThroughTheTutorial();
    _machine->RequestTransition<Companion::StepsTutorialState>(true);
    ASSERT_TRUE(Until([&] { return Current() == "StepsTutorialState" && Headset() == nullptr; }));
    EXPECT_FALSE(TutorialPassed());
    EXPECT_EQ(Logged("Error during FSM execution"), 0U);
}

} // namespace

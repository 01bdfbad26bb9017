/*
 * Checks the tutorial models through their public streams and values, with no view or presenter
 * built. The welcome and step models are plain objects: a test subscribes, presses continue and
 * compares what arrived. The headset model needs a signed-in client, so its fixture authenticates
 * first and records the states the model publishes. Those tests queue a reply for the device path,
 * start an activation and drive it to its end with Finish, then compare the final state, the
 * recorded states and how the task ended.
 */
#include "Db/TutorialConfig/Impl/TutorialConfig.h"
#include "Platform/Reactive/FirstAsync.h"
#include "Server/ApiServerFixture.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowModel.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorial.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorial.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Companion::EVRTutorialState;

// The early subscriber sees both presses live. The late one arrives after them and still gets one,
// so code that subscribes after a press also reacts to it.
TEST(WelcomeTutorialTests, ContinueReplaysTheLastPressToALaterSubscriber) {
    Companion::WelcomeTutorial model;
    int early = 0;
    Platform::Disposable before =
        model.ContinueButtonPressed().Subscribe([&](const Platform::Unit&) { ++early; });
    model.Continue();
    model.Continue();
    int late = 0;
    Platform::Disposable after =
        model.ContinueButtonPressed().Subscribe([&](const Platform::Unit&) { ++late; });

    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1); // one replayed, the buffer holds only the last
}

// With three steps, the first two presses move 1 to 2 and 2 to 3, and the third finds the last
// step and ends the tutorial instead.
TEST(TutorialWindowModelTests, ContinueCountsUpToTheConfiguredLastStepThenEndsTheTutorial) {
    auto config = std::make_shared<Companion::TutorialConfig>();
    config->SetMaxTutorialSteps(3);
    Companion::TutorialWindowModel model(config);
    std::vector<int> steps;
    int ended = 0;
    Platform::Disposable stepping =
        model.StepNumber().Subscribe([&](const int& step) { steps.push_back(step); });
    Platform::Disposable ending = model.TutorialEnded().Subscribe([&](const Platform::Unit&) { ++ended; });

    model.Continue();
    model.Continue();
    EXPECT_EQ(ended, 0);
    model.Continue();
    EXPECT_EQ(ended, 1);
    // The model does not latch its end: another press on the last step signals again and leaves
    // the number at 3.
    model.Continue();
    EXPECT_EQ(ended, 2);

    // The leading 1 comes from subscribing, before any press: a new subscriber gets the current
    // step at once. The two ending presses add no entry.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(model.StepNumber().Value(), 3);
    EXPECT_EQ(model.MaxTutorialSteps(), 3);
}

// The lower border: step 1 is already the last, so no press moves the number.
TEST(TutorialWindowModelTests, OneStepTutorialEndsAtTheFirstContinue) {
    auto config = std::make_shared<Companion::TutorialConfig>();
    config->SetMaxTutorialSteps(1);
    Companion::TutorialWindowModel model(config);
    int ended = 0;
    Platform::Disposable ending = model.TutorialEnded().Subscribe([&](const Platform::Unit&) { ++ended; });
    model.Continue();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(model.StepNumber().Value(), 1);
}

class VRRegistrationTutorialTests : public Testing::ApiServerFixture {
protected:
    static constexpr const char* DevicePath = "/mobile/device/info";

    // Runs after the member initialisers, so the model and the subscription already exist when the
    // sign-in happens. Clearing the list afterwards drops the state delivered on subscribing.
    VRRegistrationTutorialTests() {
        Platform::Task<bool> signIn = _client->TryAuthenticate("qr-1", "push-1");
        Finish(signIn);
        EXPECT_TRUE(signIn.Result());
        _looks.clear();
    }

    std::vector<EVRTutorialState> Looks() const { return _looks; }

    std::shared_ptr<Companion::VRRegistrationTutorial> _model =
        std::make_shared<Companion::VRRegistrationTutorial>(_client);
    // Declared before the subscription that writes into it, so it is built first and destroyed
    // last.
    std::vector<EVRTutorialState> _looks;
    Platform::Disposable _watching =
        _model->VRState().Subscribe([this](const EVRTutorialState& state) { _looks.push_back(state); });
};

// All cases run on one model, so each activation after the first also shows that a finished one,
// even a faulted one, does not block the next.
TEST_F(VRRegistrationTutorialTests, ServerAnswerDecidesBetweenSuccessAndFailedLook) {
    struct Case {
        const char* Name;
        Testing::Reply Reply;
        EVRTutorialState Expected;
        bool Fails;
    };
    const Case cases[] = {
        {"Activated", {200, R"({"is_activated":true})"}, EVRTutorialState::Success, false},
        {"NotActivated", {200, R"({"is_activated":false})"}, EVRTutorialState::Failed, false},
        // A failed request must not leave the progress look for ever.
        {"ServerError", {500, R"({"detail":"boom"})"}, EVRTutorialState::Failed, true},
        {"Unreadable", {200, "not json"}, EVRTutorialState::Failed, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _looks.clear();
        Queue(DevicePath, {test.Reply});
        Platform::Task<> activation = _model->ActivateHelmetAsync({});
        // The progress look is set before the call returns, while the answer is still outstanding.
        EXPECT_EQ(_model->VRState().Value(), EVRTutorialState::Activating);
        Finish(activation);
        EXPECT_EQ(_model->VRState().Value(), test.Expected);
        EXPECT_EQ(activation.IsFaulted(), test.Fails);
        // Exactly two changes per case: a state in between, or a repeated one, would make the list
        // longer.
        EXPECT_EQ(Looks(), (std::vector<EVRTutorialState>{EVRTutorialState::Activating, test.Expected}));
    }
}

TEST_F(VRRegistrationTutorialTests, PressWhileARequestRunsSendsNoSecondRequest) {
    // The replies differ on purpose: the first press must use up the negative one and leave the
    // positive one for the retry.
    Queue(DevicePath, {{200, R"({"is_activated":false})"}, {200, R"({"is_activated":true})"}});
    Platform::Task<> first = _model->ActivateHelmetAsync({});
    Platform::Task<> second = _model->ActivateHelmetAsync({});
    // The second press returns a task that is already complete rather than joining the running
    // request.
    EXPECT_TRUE(second.IsCompleted());
    Finish(first);
    EXPECT_EQ(RequestsTo(DevicePath).size(), 1U);
    EXPECT_EQ(_model->VRState().Value(), EVRTutorialState::Failed);

    // A retry after the answer asks again.
    Platform::Task<> retry = _model->ActivateHelmetAsync({});
    Finish(retry);
    EXPECT_EQ(RequestsTo(DevicePath).size(), 2U);
    EXPECT_EQ(_model->VRState().Value(), EVRTutorialState::Success);
}

// The queued reply would lead to Success, so ending in None shows that the cancelled activation
// restored its starting state and ignored the answer.
TEST_F(VRRegistrationTutorialTests, CancelledRequestGoesBackToTheLookBefore) {
    Queue(DevicePath, {{200, R"({"is_activated":true})"}});
    Platform::CancellationTokenSource source;
    Platform::Task<> activation = _model->ActivateHelmetAsync(source.Token());
    source.Cancel();
    Finish(activation);
    EXPECT_TRUE(activation.IsCanceled());
    EXPECT_EQ(_model->VRState().Value(), EVRTutorialState::None);
}

TEST_F(VRRegistrationTutorialTests, ButtonsFeedTheirStreamsAndDisposeEndsThem) {
    int claims = 0;
    int skips = 0;
    int ends = 0;
    // The third callback runs on completion. Both subscriptions share one counter, so 2 after
    // Dispose means that each stream ended once.
    Platform::Disposable claiming = _model->ClaimBonusPressed().Subscribe(
        [&](const Platform::Unit&) { ++claims; }, nullptr, [&] { ++ends; });
    Platform::Disposable skipping = _model->ContinueWithoutBonusPressed().Subscribe(
        [&](const Platform::Unit&) { ++skips; }, nullptr, [&] { ++ends; });
    _model->ContinueWithBonus();
    _model->ContinueWithoutBonus();
    _model->ContinueWithoutBonus();
    _model->Dispose();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(skips, 2);
    EXPECT_EQ(ends, 2);
}

} // namespace

// The onboarding's navigation graph over the real states and windows:
// each row starts at the greetings screen, acts as a user would (taps on
// the views' buttons, the system dialog's answer, the camera's picture)
// and checks where the machine is, what is open and what was logged.

#include "ApplicationUI/OnboardingFixture.h"
#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/MainPolicyState.h"
#include "ApplicationUI/States/RequestCameraPermissionState.h"
#include "ApplicationUI/States/ScanWindowState.h"
#include "CameraPermissionWindow/CameraPermissionWindowView.h"
#include "CameraPermissionWindow/ICameraPermissionWindow.h"
#include "Common/Preferences/PreferencesExtensions.h"
#include "GlassesWindow/GlassesView.h"
#include "GlassesWindow/IGlassesWindow.h"
#include "GreetingsWindow/GreetingsWindowView.h"
#include "GreetingsWindow/IGreetingsWindow.h"
#include "MainPolicyWindow/IMainPolicy.h"
#include "MainPolicyWindow/MainPolicyView.h"
#include "Platform/UI/PointerEventData.h"
#include "ScanWindow/IScanWindow.h"
#include "ScanWindow/ScanView.h"

#include <functional>

namespace Companion::OnboardingTests {

namespace {

// Hands the button a default pointer event, the entry point a tap ends in, so the button's own
// refusal rules still apply. The null check leaves Click alone: the row that called it goes on
// with its next step.
void Click(Platform::Button* button) {
    ASSERT_NE(button, nullptr);
    Platform::PointerEventData click;
    button->OnPointerClick(click);
}

// Adds the user's gestures and the common readings to the fixture. The rows are free lambdas, not
// member functions, so what they use here has to stay public.
class Onboarding : public OnboardingFixture {
public:
    // Opens the greetings screen and lets it fade in.
    void StartAtGreetings() {
        // The camera permission, the stored preference and the camera's picture are to be set
        // before this call, as the test body does, so that the states find them from their first
        // frame.
        Build();
        Enter<GreetingsWindowState>();
        Run(0.5);
        ASSERT_TRUE(InState<GreetingsWindowState>()) << CurrentStateName();
        ASSERT_TRUE(IsOpen<IGreetingsWindow>());
    }

    // The taps go through the view's real buttons and dereference the view at once. The window in
    // question must therefore already be open, which is why the rows let time run between two taps
    // on different windows.
    void TapScan() { Click(ViewOf<GreetingsWindowView>()->GetParts().ScanButton); }
    void TapPolicy() { Click(ViewOf<GreetingsWindowView>()->GetParts().OpenPolicyButton); }
    void TapAllow() { Click(ViewOf<CameraPermissionWindowView>()->GetParts().AllowButton); }
    void TapHome() { Click(ViewOf<CameraPermissionWindowView>()->GetParts().GotoHomeButton); }
    void TapSettings() { Click(ViewOf<CameraPermissionWindowView>()->GetParts().OpenSettingsButton); }
    void TapClose() { Click(ViewOf<ScanView>()->CloseButton()); }

    // Reads the model and not the view, so the value can still be checked after the scan window
    // has closed.
    EGlassesScanState Overlay() const { return Model<IScanWindow>()->ScanState().Value(); }
    // Tells that a token is kept, not which one. Rows that care about the value read "QrGUID"
    // themselves.
    bool Stored() const { return _preferences->Has("QrGUID"); }
    // Error lines other than the scanner's "a code was read" and the HTTP
    // client's report of a refused request.
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> errors;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            // The scanner's line must match in full, the HTTP client's by its beginning: rfind
            // with position 0 can match at index 0 alone. "[DefaultHttpClient] 401" gives 0 and is
            // skipped, while "x [DefaultHttpClient]" gives npos and is reported.
            if (entry.Type == Platform::LogType::Error &&
                entry.Message != "[QRScannerService]: QR code read" &&
                entry.Message.rfind("[DefaultHttpClient]", 0) != 0) {
                errors.push_back(entry.Message);
            }
        }
        return errors;
    }
};

struct Row {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    const char* Name;
    // The camera's picture: a QR code's text; none for a machine without camera.
    std::optional<std::string> Code;
    // Whether the camera permission is already held at the start. With false, a tap on scan leads
    // through the permission window first.
    bool CameraHeld;
    bool TutorialPassed;
    // Runs with the greetings screen open. The test body adds another half second afterwards, so a
    // row may end on a tap without waiting for its effect.
    std::function<void(Onboarding&)> Act;
    // The state the machine is in at the end.
    std::string Expected;
    // A line the log must hold (empty: none); no Error line may appear otherwise.
    std::string ExpectedLog;
    // Error does two things: it is the type the expected line must have, and it switches off the
    // check for unexpected errors in that row.
    Platform::LogType ExpectedLogType = Platform::LogType::Log;
};

// Waits for the overlay to show either outcome, since reading the picture and the sign-in take a
// varying time. On a timeout the assertion leaves this helper before the extra second.
void ScanUntilOutcome(Onboarding& test) {
    ASSERT_TRUE(test.Until([&] {
        return test.Overlay() == EGlassesScanState::Success || test.Overlay() == EGlassesScanState::Failed;
    }));
    // The outcome comes before the move to the next state. This second lets that move happen, so
    // the rows can check what was stored and where the machine went.
    test.Run(1.0);
}

void OpenDocumentsAndClose(Onboarding& test) {
    test.TapPolicy();
    test.Run(0.5);
    Click(test.ViewOf<MainPolicyView>()->CloseButton());
}

// Ends half a second after the dialog's answer. The pause after TapAllow lets the request reach
// the scripted permissions, which answer when told to and not by themselves.
void AllowAndAnswer(Onboarding& test, EPermissionStates answer) {
    test.TapScan();
    test.Run(0.5);
    test.TapAllow();
    test.Run(0.1);
    test._permissions->Answer(answer);
    test.Run(0.5);
}

const Row Rows[] = {
    {"PolicyButtonOpensTheDocumentsPage", AcceptedToken, false, false,
     [](Onboarding& test) {
         test.TapPolicy();
         test.Run(0.5);
         EXPECT_TRUE(test.IsOpen<IMainPolicy>());
         EXPECT_FALSE(test.IsOpen<IGreetingsWindow>());
     },
     "MainPolicyState", ""},
    {"DocumentsPageCloseReturnsToGreetings", AcceptedToken, false, false, OpenDocumentsAndClose,
     "GreetingsWindowState", ""},
    {"ScanWithTheCameraAllowedGoesStraightToTheScan", "", true, false,
     [](Onboarding& test) {
         test.TapScan();
         test.Run(0.2);
         // A permission already held must not bring up the system dialog, nor the window that
         // explains it.
         EXPECT_EQ(test._permissions->Requests, 0);
         EXPECT_FALSE(test.IsOpen<ICameraPermissionWindow>());
     },
     "ScanWindowState", ""},
    {"ScanWithoutTheCameraAsksForIt", AcceptedToken, false, false,
     [](Onboarding& test) {
         test.TapScan();
         test.Run(0.5);
         EXPECT_TRUE(test.IsOpen<ICameraPermissionWindow>());
         // Comparing the whole list also catches a clip that is prepared twice. The assertion is
         // fatal, so the play count is not looked at when the wrong clip was prepared.
         ASSERT_EQ(test._videoPlayer->Prepared, std::vector<std::string>{"videos/Goldreach.mp4"});
         EXPECT_EQ(test._videoPlayer->Plays, 1);
     },
     "RequestCameraPermissionState", ""},
    {"HomeBeforeTheRequestReturnsToGreetings", AcceptedToken, false, false,
     [](Onboarding& test) {
         test.TapScan();
         test.Run(0.5);
         test.TapHome();
         test.Run(0.5);
         EXPECT_EQ(test._permissions->Requests, 0);
     },
     "GreetingsWindowState", ""},
    {"HomeAfterARefusalReturnsToGreetings", AcceptedToken, false, false,
     [](Onboarding& test) {
         AllowAndAnswer(test, EPermissionStates::Denied);
         EXPECT_EQ(test.Model<ICameraPermissionWindow>()->PermissionState().Value(),
                   EPermissionStates::Denied);
         test.TapHome();
         test.Run(0.5);
         // The model outlives its window, so a refusal left in it would greet the user on the next
         // visit.
         EXPECT_EQ(test.Model<ICameraPermissionWindow>()->PermissionState().Value(), EPermissionStates::None)
             << "reset once hidden";
     },
     "GreetingsWindowState", ""},
    {"GrantedGoesOnToTheScanOnceTheSuccessLookHasBeenSeen", "", false, false,
     [](Onboarding& test) {
         AllowAndAnswer(test, EPermissionStates::Granted);
         // Half a second after the answer the state must still be there; the further 1.0 s here
         // and the test body's 0.5 s must be enough to leave it. The delay thus has to end between
         // 0.5 and 2.0 s after the answer.
         EXPECT_TRUE(test.InState<RequestCameraPermissionState>()) << "the success look stays for its delay";
         test.Run(1.0);
     },
     "ScanWindowState", ""},
    {"SettingsThatCannotOpenAreLoggedAndTheGreetingsFollow", AcceptedToken, false, false,
     [](Onboarding& test) {
         // This answer is the one for which the row goes on with the settings button instead of
         // the allow button.
         AllowAndAnswer(test, EPermissionStates::DontAskAgain);
         test.TapSettings();
         test.Run(0.5);
     },
     "GreetingsWindowState", "[SettingsOpener]: Exception while opening settings", Platform::LogType::Error},
    {"DismissedDialogOffersTheAllowButtonAgain", "", false, false,
     [](Onboarding& test) {
         AllowAndAnswer(test, EPermissionStates::None);
         EXPECT_TRUE(test.InState<RequestCameraPermissionState>());
         test.TapAllow();
         test.Run(0.1);
         // The first request came from AllowAndAnswer, the second from the tap above: a dismissed
         // dialog must not block asking again.
         EXPECT_EQ(test._permissions->Requests, 2);
         test._permissions->Answer(EPermissionStates::Granted);
         test.Run(2.0);
     },
     "ScanWindowState", ""},
    {"DemonstrationTokenSignsInWithoutTheServer", DemonstrationToken, true, true,
     [](Onboarding& test) {
         test.TapScan();
         ScanUntilOutcome(test);
         EXPECT_TRUE(test.SignInBodies().empty());
         EXPECT_EQ(test._preferences->GetString("QrGUID", ""), DemonstrationToken);
         // The push token is read once even though no sign-in request carries it here.
         EXPECT_EQ(test._push->Reads, 1) << "read for every scan";
     },
     "StabMainState", ""},
    {"AcceptedTokenWithTheTutorialDoneAsksForTheLoadingScreen", AcceptedToken, true, true,
     [](Onboarding& test) {
         test.TapScan();
         ScanUntilOutcome(test);
         EXPECT_EQ(test.Overlay(), EGlassesScanState::Success);
         EXPECT_EQ(test._preferences->GetString("QrGUID", ""), AcceptedToken);
         // Fatal, because the next check indexes the first body.
         ASSERT_EQ(test.SignInBodies().size(), 1U);
         // Comparing parsed JSON ignores the order of keys, yet "firebase_token" has to be present
         // with null: an object without the key would not be equal.
         EXPECT_EQ(nlohmann::json::parse(test.SignInBodies()[0]),
                   (nlohmann::json{{"qr_token", AcceptedToken}, {"firebase_token", nullptr}}));
     },
     "ScanWindowState", "(needed by LoadingScreenState)", Platform::LogType::Error},
    {"AcceptedTokenOfANewUserAsksForTheWelcomeTutorial", AcceptedToken, true, false,
     [](Onboarding& test) {
         test.TapScan();
         ScanUntilOutcome(test);
         EXPECT_TRUE(test.Stored());
     },
     "WelcomeTutorialState", ""},
    {"RefusedTokenStaysOnTheFailedLookWithoutANewScan", "refused-token", true, false,
     [](Onboarding& test) {
         test.TapScan();
         ScanUntilOutcome(test);
         // The picture with the refused code stays before the camera for three more seconds. A
         // scanner that started again would send a second request, and the count below would be 2.
         test.Run(3.0);
         EXPECT_EQ(test.Overlay(), EGlassesScanState::Failed);
         EXPECT_EQ(test.SignInBodies().size(), 1U);
         EXPECT_FALSE(test.Stored());
         EXPECT_TRUE(test.IsOpen<IGlassesWindow>());
         EXPECT_TRUE(test.ViewOf<ScanView>()->CloseButton()->Interactable());
     },
     "ScanWindowState", ""},
    {"CloseAfterAFailureReturnsToGreetingsWithTheCameraStopped", "refused-token", true, false,
     [](Onboarding& test) {
         test.TapScan();
         ScanUntilOutcome(test);
         test.TapClose();
         test.Run(0.5);
         // An empty texture shows that the glasses window no longer holds the camera's picture.
         EXPECT_EQ(test.Model<IGlassesWindow>()->WebTexture().Value(), nullptr);
         EXPECT_FALSE(test.IsOpen<IScanWindow>());
         EXPECT_FALSE(test.IsOpen<IGlassesWindow>());
         EXPECT_EQ(test.Overlay(), EGlassesScanState::Pending) << "held until the next entry";
     },
     "GreetingsWindowState", ""},
    {"CloseWhileTheScannerReadsEndsTheScan", "", true, false,
     [](Onboarding& test) {
         test.TapScan();
         test.Run(2.0);
         EXPECT_EQ(test.Overlay(), EGlassesScanState::WaitForQr);
         test.TapClose();
         test.Run(0.5);
         EXPECT_TRUE(test.SignInBodies().empty());
     },
     "GreetingsWindowState", ""},
    {"CloseIsRefusedWhileTheSignInIsOnItsWay", AcceptedToken, true, false,
     [](Onboarding& test) {
         // Must be set before the tap, so that the request is held at the server's gate. One
         // request waiting there proves that the sign-in is under way when the button is checked.
         test.StallSignIn = true;
         test.TapScan();
         ASSERT_TRUE(test.Until([&] { return test._server.WaitingAtGate() == 1; }));
         EXPECT_FALSE(test.ViewOf<ScanView>()->CloseButton()->Interactable());
         // The tap is sent although the button is disabled, to show that it has no effect. The
         // gate must open afterwards, or no outcome could arrive.
         test.TapClose();
         test._server.OpenGate();
         ScanUntilOutcome(test);
         EXPECT_TRUE(test.Stored()) << "the refused tap changed nothing";
     },
     "WelcomeTutorialState", ""},
    {"CloseReachingTheStateDuringTheSignInLetsTheRequestEndAndStoresNothing", AcceptedToken, true, false,
     [](Onboarding& test) {
         test.StallSignIn = true;
         test.TapScan();
         ASSERT_TRUE(test.Until([&] { return test._server.WaitingAtGate() == 1; }));
         // Calls the model directly, since the disabled button would swallow a tap. This covers a
         // close that reaches the state while the request is still running.
         test.Model<IScanWindow>()->OnScanButtonPressed();
         test.Run(0.2);
         EXPECT_TRUE(test.InState<ScanWindowState>()) << "the request is not aborted";
         test._server.OpenGate();
         ASSERT_TRUE(test.Until([&] { return test.InState<GreetingsWindowState>(); }));
         // The server accepted this token, but the user had already closed the scan, so the late
         // success must not sign them in.
         EXPECT_FALSE(test.Stored());
     },
     "GreetingsWindowState", ""},
    {"NoCameraSaysSoAndKeepsTheCloseButton", std::nullopt, true, false,
     [](Onboarding& test) {
         test.TapScan();
         test.Run(0.5);
         // With no code in the row the test body skips ShowCode, and the model reports the missing
         // camera instead of scanning.
         EXPECT_TRUE(test.Model<IScanWindow>()->IsCameraMissing().Value());
         EXPECT_TRUE(test.ViewOf<ScanView>()->CloseButton()->Interactable());
         test.TapClose();
         test.Run(0.5);
     },
     "GreetingsWindowState", "No camera detected", Platform::LogType::Error},
    {"ServerFailureShowsTheFailedLook", AcceptedToken, true, false,
     [](Onboarding& test) {
         // The server fails here instead of refusing the token; both have to end in the same look
         // and leave nothing stored.
         test.ServerDown = true;
         test.TapScan();
         ScanUntilOutcome(test);
         EXPECT_EQ(test.Overlay(), EGlassesScanState::Failed);
         EXPECT_FALSE(test.Stored());
     },
     "ScanWindowState", ""},
};

class OnboardingGraph : public Onboarding, public testing::WithParamInterface<Row> {};

TEST_P(OnboardingGraph, LeadsWhereTheUserExpects) {
    const Row& row = GetParam();
    // Everything the row prescribes is put in place before StartAtGreetings builds the container
    // and enters the first state.
    _permissions->CameraHeld = row.CameraHeld;
    PreferencesExtensions::SetBool(_preferences.get(), "Tutorial", row.TutorialPassed);
    if (row.Code) {
        ShowCode(*row.Code);
    }
    StartAtGreetings();
    row.Act(*this);
    Run(0.5);
    EXPECT_EQ(CurrentStateName(), row.Expected) << LogText();
    if (!row.ExpectedLog.empty()) {
        EXPECT_TRUE(Logged(row.ExpectedLogType, row.ExpectedLog)) << LogText();
    }
    if (row.ExpectedLogType != Platform::LogType::Error) {
        EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{}) << LogText();
    }
    // The scanned text is a secret.
    if (row.Code && !row.Code->empty()) {
        EXPECT_EQ(LogText().find(*row.Code), std::string::npos) << LogText();
    }
}

// The row's name replaces the index, giving for instance
// Rows/OnboardingGraph.LeadsWhereTheUserExpects/PolicyButtonOpensTheDocumentsPage, so a single row
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Rows, OnboardingGraph, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.Name; });

} // namespace

} // namespace Companion::OnboardingTests

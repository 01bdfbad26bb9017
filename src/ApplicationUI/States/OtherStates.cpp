/*
 * Wraps transition requests in plain functions, so that a caller such as the scan state needs only
 * this header and not those of the target states. Each function just asks the given application UI
 * for the transition.
 */
#include "ApplicationUI/States/OtherStates.h"

#include "ApplicationUI/StabStates/StabStates.h"
#include "Veltrane/StateNotFoundException.h"
#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/LoadingScreen/LoadingScreenState.h"
#include "ApplicationUI/States/Tutorial/WelcomeTutorialState.h"

namespace Companion {

// The flag travels in the payload: true makes the loading screen lead to the bonuses tab, false to
// the home tab.
void OtherStates::RequestLoadingScreen(IApplicationUI& applicationUI, bool isClaimingBonus) {
    applicationUI.RequestTransition<LoadingScreenState>(LoadingScreenState::Payload{isClaimingBonus});
}

void OtherStates::RequestWelcomeTutorial(IApplicationUI& applicationUI) {
    applicationUI.RequestTransition<WelcomeTutorialState>();
}

void OtherStates::RequestDemonstration(IApplicationUI& applicationUI, ILogger&, Platform::LogContext) {
    applicationUI.RequestTransition<StabMainInitializeState>();
}

} // namespace Companion

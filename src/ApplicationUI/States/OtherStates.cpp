#include "ApplicationUI/States/OtherStates.h"

#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/LoadingScreen/LoadingScreenState.h"
#include "ApplicationUI/States/Tutorial/WelcomeTutorialState.h"

namespace Companion {

void OtherStates::RequestLoadingScreen(IApplicationUI& applicationUI, bool isClaimingBonus) {
    applicationUI.RequestTransition<LoadingScreenState>(LoadingScreenState::Payload{isClaimingBonus});
}

void OtherStates::RequestWelcomeTutorial(IApplicationUI& applicationUI) {
    applicationUI.RequestTransition<WelcomeTutorialState>();
}

void OtherStates::RequestDemonstration(IApplicationUI& applicationUI, ILogger& logger,
                                       Platform::LogContext context) {
    logger.Warning("The demonstration mode is not available in this build; showing the greetings screen",
                   nullptr, context);
    applicationUI.RequestTransition<GreetingsWindowState>();
}

} // namespace Companion

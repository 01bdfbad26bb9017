#include "ApplicationUI/States/OtherStates.h"

#include "ApplicationUI/States/GreetingsWindowState.h"
#include "Veltrane/StateNotFoundException.h"

namespace Companion {

void OtherStates::RequestLoadingScreen(IApplicationUI&, bool) {
    throw Veltrane::StateNotFoundException("LoadingScreenState");
}

void OtherStates::RequestWelcomeTutorial(IApplicationUI&) {
    throw Veltrane::StateNotFoundException("WelcomeTutorialState");
}

void OtherStates::RequestDemonstration(IApplicationUI& applicationUI, ILogger& logger,
                                       Platform::LogContext context) {
    logger.Warning("The demonstration mode is not available in this build; showing the greetings screen",
                   nullptr, context);
    applicationUI.RequestTransition<GreetingsWindowState>();
}

} // namespace Companion

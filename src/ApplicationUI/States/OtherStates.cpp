#include "ApplicationUI/States/OtherStates.h"

#include "ApplicationUI/StabStates/StabStates.h"
#include "Veltrane/StateNotFoundException.h"

namespace Companion {

void OtherStates::RequestLoadingScreen(IApplicationUI&, bool) {
    throw Veltrane::StateNotFoundException("LoadingScreenState");
}

void OtherStates::RequestWelcomeTutorial(IApplicationUI&) {
    throw Veltrane::StateNotFoundException("WelcomeTutorialState");
}

void OtherStates::RequestDemonstration(IApplicationUI& applicationUI, ILogger&, Platform::LogContext) {
    applicationUI.RequestTransition<StabMainInitializeState>();
}

} // namespace Companion

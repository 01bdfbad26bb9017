#pragma once

// The onboarding's ways out to the states that follow a sign-in: the
// welcome tutorial, the loading screen and the demonstration mode. Main
// thread only.

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "Platform/Log/LogContext.h"

namespace Companion {

struct OtherStates {
    OtherStates() = delete;

    static void RequestLoadingScreen(IApplicationUI& applicationUI, bool isClaimingBonus);
    static void RequestWelcomeTutorial(IApplicationUI& applicationUI);
    // Queues the demonstration mode's first state.
    static void RequestDemonstration(IApplicationUI& applicationUI, ILogger& logger,
                                     Platform::LogContext context);
};

} // namespace Companion

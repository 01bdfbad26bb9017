#pragma once

// The onboarding's ways out to states that other parts of the user
// interface bring: the welcome tutorial, the loading screen and the
// demonstration mode. Main thread only.

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "Platform/Log/LogContext.h"

namespace Companion {

struct OtherStates {
    OtherStates() = delete;

    // Queues the loading screen; throws StateNotFoundException while the
    // machine has no such state.
    static void RequestLoadingScreen(IApplicationUI& applicationUI, bool isClaimingBonus);
    // Queues the welcome tutorial; throws StateNotFoundException while the
    // machine has no such state.
    static void RequestWelcomeTutorial(IApplicationUI& applicationUI);
    // Queues the demonstration mode's first state.
    static void RequestDemonstration(IApplicationUI& applicationUI, ILogger& logger,
                                     Platform::LogContext context);
};

} // namespace Companion

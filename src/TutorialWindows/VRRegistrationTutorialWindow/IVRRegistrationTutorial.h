#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/EVRTutorialState.h"

namespace Companion {

// The headset activation window's model: one for the scene, so a second
// opening shows the last look at once. Main thread only.
class IVRRegistrationTutorial {
public:
    virtual ~IVRRegistrationTutorial() = default;

    virtual Platform::Observable<Platform::Unit> ClaimBonusPressed() const = 0;
    virtual Platform::Observable<Platform::Unit> ContinueWithoutBonusPressed() const = 0;
    virtual Platform::ReadOnlyReactiveProperty<EVRTutorialState> VRState() const = 0;

    virtual void ContinueWithBonus() = 0;
    virtual void ContinueWithoutBonus() = 0;
    // Asks the server whether the user's headset is activated and shows
    // Activating, then Success or Failed. A failed request shows Failed and
    // fails the task; a call while a request runs does nothing.
    virtual Platform::Task<> ActivateHelmetAsync(Platform::CancellationToken token) = 0;
};

} // namespace Companion

#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"

namespace Companion {

// The step tutorial's model: one for the scene, so the tutorial runs once
// per process from step 1. Main thread only.
class ITutorialWindowModel {
public:
    virtual ~ITutorialWindowModel() = default;

    // The step shown, from 1 to MaxTutorialSteps.
    virtual Platform::ReadOnlyReactiveProperty<int> StepNumber() const = 0;
    // One value when continue is pressed on the last step.
    virtual Platform::Observable<Platform::Unit> TutorialEnded() const = 0;
    // The number of the last step, from the tutorial configuration.
    virtual int MaxTutorialSteps() const = 0;

    // Advances to the next step; on the last step ends the tutorial instead.
    virtual void Continue() = 0;
};

} // namespace Companion

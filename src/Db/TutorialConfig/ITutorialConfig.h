#pragma once

namespace Companion {

// The step tutorial's length and the dock tutorial's values. Read-only.
class ITutorialConfig {
public:
    virtual ~ITutorialConfig() = default;

    // Not read at run time.
    virtual int MaxDockTutorialSteps() const = 0;
    // The last step of the step tutorial (steps count from 1).
    virtual int MaxTutorialSteps() const = 0;
    // Seconds; not read at run time.
    virtual float DelayAfterDockTutorial() const = 0;
};

} // namespace Companion

/*
 * Holds the ease and duration for the page dots and, when injected, takes both from the greetings
 * parameters' snap scroll motion. EnvironmentScroll reads the same motion, which keeps dots and
 * pages in step.
 */
#pragma once

#include "Common/CounterCircle/CounterCircles.h"
#include "Db/ScanScreenParameters/IGreetingsScreenParameters.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Container/IObjectResolver.h"

namespace Companion {

// The page dots of the environment pager, timed like its snap. Main thread only.
class EnvironmentCounterCircles final : public CounterCircles, public Platform::IInjectable {
public:
    Platform::Ease CircleEase() const override { return _circleEase; }
    void SetCircleEase(Platform::Ease ease) override { _circleEase = ease; }
    float TransitionDuration() const override { return _transitionDuration; }
    void SetTransitionDuration(float seconds) override { _transitionDuration = seconds; }

    void Inject(Platform::IObjectResolver& resolver) override {
        // The values are copied, so a later call to a setter changes the dots alone.
        const MotionParameters motion =
            resolver.Resolve<IGreetingsScreenParameters>()->SnapScrollMotionParameters();
        _circleEase = motion.Ease;
        _transitionDuration = motion.Time;
    }

private:
    // In force until Inject or a setter replaces them; the pager starts with the same pair.
    Platform::Ease _circleEase = Platform::Ease::OutQuad;
    float _transitionDuration = 0.25F;
};

} // namespace Companion

/*
 * Holds the ease and duration of the pager's snap and, when injected, fills both from the
 * greetings parameters. The setters can still replace either value afterwards.
 */
#pragma once

#include "Common/SnapScroll/SnapScrollView.h"
#include "Db/ScanScreenParameters/IGreetingsScreenParameters.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Container/IObjectResolver.h"

namespace Companion {

// The greetings window's pager of environments: snaps with the greetings
// parameters' snap motion. Main thread only.
class EnvironmentScroll final : public SnapScrollView, public Platform::IInjectable {
public:
    Platform::Ease SnapEase() const override { return _snapEase; }
    void SetSnapEase(Platform::Ease ease) override { _snapEase = ease; }
    float SnapDuration() const override { return _snapDuration; }
    void SetSnapDuration(float seconds) override { _snapDuration = seconds; }

    void Inject(Platform::IObjectResolver& resolver) override {
        // The resolved object need only last for this statement, because Construct copies two
        // values and keeps no reference.
        Construct(*resolver.Resolve<IGreetingsScreenParameters>());
    }
    void Construct(const IGreetingsScreenParameters& parameters) {
        _snapEase = parameters.SnapScrollMotionParameters().Ease;
        _snapDuration = parameters.SnapScrollMotionParameters().Time;
    }

private:
    // In force until Construct or a setter runs. Keep them equal to the defaults in
    // EnvironmentCounterCircles, so dots and pages also match before injection.
    Platform::Ease _snapEase = Platform::Ease::OutQuad;
    float _snapDuration = 0.25F;
};

} // namespace Companion

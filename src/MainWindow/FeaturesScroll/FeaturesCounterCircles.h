/*
 * Supplies the base class's timing accessors from two fields of its own, which Construct
 * overwrites once the container has called Inject.
 */
#pragma once

#include "Common/CounterCircle/CounterCircles.h"
#include "Db/MainWindowConfig/IMainWindowConfig.h"
#include "Platform/Container/IInjectable.h"

#include <memory>

namespace Companion {

// The features pager's page dots, moving with the pager's timing.
class FeaturesCounterCircles : public CounterCircles, public Platform::IInjectable {
public:
    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<IMainWindowConfig> mainWindowConfig);

    Platform::Ease CircleEase() const override { return _circleEase; }
    void SetCircleEase(Platform::Ease ease) override { _circleEase = ease; }
    float TransitionDuration() const override { return _transitionDuration; }
    void SetTransitionDuration(float seconds) override { _transitionDuration = seconds; }

private:
    // In force until Construct receives a configuration. OutCubic and 0.3 seconds equal the
    // defaults of FeaturesScrollView, so dots and pager agree without one too.
    Platform::Ease _circleEase = Platform::Ease::OutCubic;
    float _transitionDuration = 0.3F;
};

} // namespace Companion

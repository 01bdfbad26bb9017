/*
 * Copies the duration and ease of the configuration's scroll motion into the dots when the
 * container injects them; without a configuration the header's defaults stay in force.
 */
#include "MainWindow/FeaturesScroll/FeaturesCounterCircles.h"

#include "Platform/Container/IObjectResolver.h"

namespace Companion {

void FeaturesCounterCircles::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &FeaturesCounterCircles::Construct);
}

void FeaturesCounterCircles::Construct(std::shared_ptr<IMainWindowConfig> mainWindowConfig) {
    if (mainWindowConfig) {
        const MotionParameters motion = mainWindowConfig->ScrollMotionParameters();
        SetTransitionDuration(motion.Time);
        SetCircleEase(motion.Ease);
    }
}

} // namespace Companion

/*
 * Registers the three tutorial states with the container as singletons.
 */
#include "ApplicationUI/States/Tutorial/TutorialStateInstaller.h"

#include "ApplicationUI/States/Tutorial/StepsTutorialState.h"
#include "ApplicationUI/States/Tutorial/VRRegistrationWaitingState.h"
#include "ApplicationUI/States/Tutorial/WelcomeTutorialState.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

// One instance serves repeated visits, so whatever a state stores during a visit, such as a
// cancellation source, must be reset on exit.
void TutorialStateInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.Register<WelcomeTutorialState>(Platform::Lifetime::Singleton);
    builder.Register<StepsTutorialState>(Platform::Lifetime::Singleton);
    builder.Register<VRRegistrationWaitingState>(Platform::Lifetime::Singleton);
}

} // namespace Companion

/*
 * Binds the activation window's parts in one RegisterWindow call; the order of the template
 * arguments matters: the model's interface, the class that implements it, the presenter, then the
 * view.
 */
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialInstaller.h"

#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorial.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialPresenter.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void VRRegistrationTutorialInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IVRRegistrationTutorial, VRRegistrationTutorial,
                                              VRRegistrationTutorialPresenter, VRRegistrationTutorialView>(
        &builder);
}

} // namespace Companion

/*
 * Registers the welcome screen's model under its interface, together with its presenter and view,
 * in one call to the window registration shared with other windows.
 */
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialInstaller.h"

#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorial.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialPresenter.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void WelcomeTutorialInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IWelcomeTutorial, WelcomeTutorial, WelcomeTutorialPresenter,
                                              WelcomeTutorialView>(&builder);
}

} // namespace Companion

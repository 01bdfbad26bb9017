/*
 * Registers the step tutorial as a window in one call, which ties the model, under its interface,
 * to the presenter and the view; the template arguments must keep this order.
 */
#include "TutorialWindows/TutorialWindow/TutorialWindowInstaller.h"

#include "TutorialWindows/TutorialWindow/TutorialWindowModel.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowPresenter.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void TutorialWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<ITutorialWindowModel, TutorialWindowModel,
                                              TutorialWindowPresenter, TutorialWindowView>(&builder);
}

} // namespace Companion

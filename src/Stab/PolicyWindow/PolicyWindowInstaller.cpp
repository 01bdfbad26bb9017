/*
 * Registers the settings window in one call, which ties the IPolicy interface to its model, its
 * presenter and its view.
 */
#include "Stab/PolicyWindow/PolicyWindowInstaller.h"

#include "Stab/PolicyWindow/Policy.h"
#include "Stab/PolicyWindow/PolicyPresenter.h"
#include "Stab/PolicyWindow/PolicyView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void PolicyWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IPolicy, Policy, PolicyPresenter, PolicyView>(&builder);
}

} // namespace Companion

/*
 * Registers the whole documents window in one call; the type arguments go in the order interface,
 * model, presenter, view.
 */
#include "MainPolicyWindow/MainPolicyWindowInstaller.h"

#include "MainPolicyWindow/MainPolicy.h"
#include "MainPolicyWindow/MainPolicyPresenter.h"
#include "MainPolicyWindow/MainPolicyView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void MainPolicyWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IMainPolicy, MainPolicy, MainPolicyPresenter, MainPolicyView>(
        &builder);
}

} // namespace Companion

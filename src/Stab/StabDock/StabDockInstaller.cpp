/*
 * Registers the demonstration dock's model, presenter and view in one call, keyed by IStabDock so
 * that the registration stays apart from the plain dock's.
 */
#include "Stab/StabDock/StabDockInstaller.h"

#include "Stab/StabDock/StabDock.h"
#include "Stab/StabDock/StabDockPresenter.h"
#include "Stab/StabDock/StabDockView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void StabDockInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IStabDock, StabDock, StabDockPresenter, StabDockView>(&builder);
}

} // namespace Companion

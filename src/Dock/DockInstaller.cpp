/*
 * Registers the dock through the entry point variant, unlike a plain window; the types go in as
 * interface, model, presenter, view.
 */
#include "Dock/DockInstaller.h"

#include "Dock/Dock.h"
#include "Dock/DockPresenter.h"
#include "Dock/DockView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void DockInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterEntryPointWindow<IDock, Dock, DockPresenter, DockView>(&builder);
}

} // namespace Companion

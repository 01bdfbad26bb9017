/*
 * Registers the QR-camera window with the container through the shared RegisterWindow helper,
 * which takes the interface, model, presenter and view types together.
 */
#include "GlassesWindow/GlassesInstaller.h"

#include "GlassesWindow/GlassesPresenter.h"
#include "GlassesWindow/GlassesView.h"
#include "GlassesWindow/GlassesWindow.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void GlassesInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IGlassesWindow, GlassesWindow, GlassesPresenter, GlassesView>(
        &builder);
}

} // namespace Companion

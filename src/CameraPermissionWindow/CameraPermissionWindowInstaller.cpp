/*
 * Registers the camera-permission window's model, presenter and view with the container in a
 * single call, the model under its interface so that users depend on ICameraPermissionWindow
 * rather than the concrete class.
 */
#include "CameraPermissionWindow/CameraPermissionWindowInstaller.h"

#include "CameraPermissionWindow/CameraPermissionWindow.h"
#include "CameraPermissionWindow/CameraPermissionWindowPresenter.h"
#include "CameraPermissionWindow/CameraPermissionWindowView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void CameraPermissionWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<ICameraPermissionWindow, CameraPermissionWindow,
                                              CameraPermissionWindowPresenter, CameraPermissionWindowView>(
        &builder);
}

} // namespace Companion

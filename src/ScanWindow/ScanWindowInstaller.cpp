/*
 * Adds the scan overlay to the container with one RegisterWindow call that ties its interface,
 * model, presenter and view types together.
 */
#include "ScanWindow/ScanWindowInstaller.h"

#include "ScanWindow/ScanView.h"
#include "ScanWindow/ScanWindow.h"
#include "ScanWindow/ScanWindowPresenter.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void ScanWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IScanWindow, ScanWindow, ScanWindowPresenter, ScanView>(
        &builder);
}

} // namespace Companion

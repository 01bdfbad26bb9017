/*
 * Ties the home window's interface, model, presenter and view together in one registration, so the
 * container can build and connect them.
 */
#include "MainWindow/MainWindowInstaller.h"

#include "MainWindow/MainWindow.h"
#include "MainWindow/MainWindowPresenter.h"
#include "MainWindow/MainWindowView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void MainWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IMainWindow, MainWindow, MainWindowPresenter, MainWindowView>(
        &builder);
}

} // namespace Companion

/*
 * Hands the model's interface and class, the presenter and the view to RegisterWindow, which binds
 * them as one window.
 */
#include "LoadingScreen/LoadingScreenInstaller.h"

#include "LoadingScreen/LoadingScreen.h"
#include "LoadingScreen/LoadingScreenPresenter.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void LoadingScreenInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<ILoadingScreen, LoadingScreen, LoadingScreenPresenter,
                                              LoadingScreenView>(&builder);
}

} // namespace Companion

/*
 * Registers the greetings window with the container in a single call that ties the model's
 * interface to its implementation, its presenter and its view.
 */
#include "GreetingsWindow/GreetingsWindowInstaller.h"

#include "GreetingsWindow/GreetingsWindow.h"
#include "GreetingsWindow/GreetingsWindowPresenter.h"
#include "GreetingsWindow/GreetingsWindowView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void GreetingsWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterEntryPointWindow<IGreetingsWindow, GreetingsWindow,
                                                        GreetingsWindowPresenter, GreetingsWindowView>(
        &builder);
}

} // namespace Companion

/*
 * Maps a dock category to the state for its tab and requests that transition. It opens no window
 * and waits for nothing, so its task is already complete when it is returned.
 */
#include "ApplicationUI/States/HandleCategoryState.h"

#include "ApplicationUI/States/BonusesWindowState.h"
#include "ApplicationUI/States/CasinoWindowState.h"
#include "ApplicationUI/States/ChatWindowState.h"
#include "ApplicationUI/States/MainWindowState.h"
#include "Platform/Core/Exceptions.h"

namespace Companion {

HandleCategoryState::HandleCategoryState(std::shared_ptr<IApplicationUI> applicationUI)
    : _applicationUI(applicationUI) {
    // The parameter is tested because the member is a weak pointer, and copying it above left it
    // intact.
    Platform::ThrowIfNull(applicationUI, "applicationUI");
}

Platform::Task<> HandleCategoryState::ExecuteAsync(Payload payload, Platform::CancellationToken) {
    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock();
    if (!applicationUI) {
        // The scene scope is ending.
        return Platform::Task<>::CompletedTask();
    }
    switch (payload.Category) {
    case EDockCategory::Home:
        applicationUI->RequestTransition<MainWindowState>();
        break;
    case EDockCategory::Bonuses:
        applicationUI->RequestTransition<BonusesWindowState>();
        break;
    case EDockCategory::Chat:
        applicationUI->RequestTransition<ChatWindowState>();
        break;
    case EDockCategory::Casino:
        applicationUI->RequestTransition<CasinoWindowState>();
        break;
    default:
        // The method is not a coroutine, so this exception leaves the call itself instead of being
        // stored in the returned task. A category added to the dock needs its own case above, or
        // it ends up here.
        throw Platform::ArgumentException("Unknown EDockCategory: " + ToString(payload.Category));
    }
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion

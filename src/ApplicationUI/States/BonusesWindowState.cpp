/*
 * Runs one visit to the bonuses tab. ExecuteAsync gets the dock ready, sets up the wait for the
 * way out, then runs the load and the window opening together and finally waits for a category,
 * which it hands to HandleCategoryState. LoadBonusesAsync keeps an ordinary load failure from
 * ending the visit, and ExitAsync clears the same _bonusesScreen that the load filled.
 */
#include "ApplicationUI/States/BonusesWindowState.h"

#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/TabSupport.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/FirstAsync.h"

namespace Companion {

BonusesWindowState::BonusesWindowState(std::shared_ptr<IWindowService> windowService,
                                       std::shared_ptr<IApplicationUI> applicationUI,
                                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                       std::shared_ptr<IBonusesWindow> bonusesScreen,
                                       std::shared_ptr<IDock> dock, std::shared_ptr<ILogger> logger)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _bonusesScreen(std::move(bonusesScreen)),
      _dock(std::move(dock)), _logger(std::move(logger)) {}

Platform::Task<> BonusesWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    TabSupport::OpenDockIfClosed(*_windowService, *_rootsRectProvider, _logger, this, cancellationToken);
    _dock->ChangeItem(EDockCategory::Bonuses);
    Platform::CancellationTokenSource waits =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    // Set up before the window opens, so that a tap made during the opening or the load can still
    // end the visit. A tap on Bonuses itself is filtered out, while a tap on Casino, for example,
    // passes through as the next category. GoToChat feeds the same wait, so whichever source comes
    // first wins.
    Platform::Task<EDockCategory> next = Platform::FirstAsync(
        Platform::Merge<EDockCategory>({_dock->NextWindow().Where([](EDockCategory category) {
                                            return category != EDockCategory::Bonuses;
                                        }),
                                        _bonusesScreen->GoToChat()}),
        waits.Token());
    // The exception is kept rather than left to escape, so that the wait is cancelled and disposed
    // on both paths before it is rethrown.
    std::exception_ptr failure;
    EDockCategory category = EDockCategory::None;
    try {
        Platform::Task<> load = LoadBonusesAsync(cancellationToken);
        Platform::Task<std::shared_ptr<IBonusesWindow>> opening = _windowService->OpenAsync<IBonusesWindow>(
            _rootsRectProvider->TopWindowRoot(), false, cancellationToken);
        co_await opening;
        // Throws only for a cancelled load, since LoadBonusesAsync logs other failures. A category
        // chosen earlier is acted on once both the opening and the load have ended.
        co_await load;
        category = co_await next;
    } catch (...) {
        failure = std::current_exception();
    }
    waits.Cancel();
    waits.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // If the application UI is already gone, the state ends without asking for a transition.
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->RequestTransition<HandleCategoryState>(HandleCategoryState::Payload{category});
    }
}

Platform::Task<> BonusesWindowState::LoadBonusesAsync(Platform::CancellationToken cancellationToken) {
    std::exception_ptr failure;
    try {
        Platform::Task<> load = _bonusesScreen->LoadBonuses(cancellationToken);
        co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation has to reach ExecuteAsync, so that a cancelled visit stops instead of going on
    // to wait for a tab, and it is not logged as a failed load.
    if (failure && Platform::Detail::IsCanceledException(failure)) {
        std::rethrow_exception(failure);
    }
    if (failure) {
        _logger->Error("Failed to load bonuses", failure, this);
    }
}

Platform::Task<> BonusesWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // Runs even when the window is not open, so bonuses loaded before a failed opening are cleared
    // too.
    _bonusesScreen->ClearAll();
    if (_windowService->IsOpen<IBonusesWindow>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IBonusesWindow>(cancellationToken), _logger,
            "Failed to close Bonuses window", this);
    }
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion

/*
 * Runs one visit to the casino tab. ExecuteAsync readies the dock, begins waiting for another tab,
 * opens the window and initializes what the opening returned, then passes the chosen category to
 * HandleCategoryState. ExitAsync starts the close without waiting for it, and finds the window
 * through the window service, so no window pointer is kept between the two.
 */
#include "ApplicationUI/States/CasinoWindowState.h"

#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/TabSupport.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log/Debug.h"

namespace Companion {

CasinoWindowState::CasinoWindowState(std::shared_ptr<IWindowService> windowService,
                                     std::shared_ptr<IDock> dock,
                                     std::shared_ptr<IApplicationUI> applicationUI,
                                     std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                     std::shared_ptr<ILogger> logger)
    : _windowService(std::move(windowService)), _dock(std::move(dock)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _logger(std::move(logger)) {}

Platform::Task<> CasinoWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    TabSupport::OpenDockIfClosed(*_windowService, *_rootsRectProvider, _logger, this, cancellationToken);
    _dock->ChangeItem(EDockCategory::Casino);
    // Linked to the state's token: cancelling the state ends the wait, while cancelling the wait
    // leaves the state's token untouched.
    Platform::CancellationTokenSource waits =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    Platform::Task<EDockCategory> next =
        TabSupport::NextOtherCategory(*_dock, EDockCategory::Casino, waits.Token());
    std::exception_ptr failure;
    // This None is not what gets passed on: either the finished wait overwrites it or the stored
    // failure is rethrown first.
    EDockCategory category = EDockCategory::None;
    try {
        Platform::Task<std::shared_ptr<ICasino>> opening =
            _windowService->OpenAsync<ICasino>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
        const std::shared_ptr<ICasino> casino = co_await opening;
        // Needs the object the opening returns, so it comes after the await and is repeated on
        // each visit that opens the window.
        casino->Initialize();
        category = co_await next;
    } catch (...) {
        failure = std::current_exception();
    }
    waits.Cancel();
    waits.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->RequestTransition<HandleCategoryState>(HandleCategoryState::Payload{category});
    }
}

Platform::Task<> CasinoWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // The window may not be open here, for instance when the opening failed or was cancelled.
    if (_windowService->IsOpen<ICasino>()) {
        Platform::Forget(_windowService->CloseAsync<ICasino>(cancellationToken),
                         [](std::exception_ptr exception) { Platform::Debug::LogException(exception); });
    }
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion

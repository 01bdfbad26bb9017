/*
 * Shows one news item and returns to the previous state when back is pressed. ExecuteAsync runs
 * the window's opening and the item's loading together and races the pair against the back button,
 * which it listens to before either starts. A failed load is absorbed in LoadContent, whereas a
 * failed opening ends the state with that error. Either way the remaining waits are cancelled
 * before the method finishes.
 */
#include "ApplicationUI/States/NewsWindowState.h"

#include "ApplicationUI/States/StateTasks.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/FirstAsync.h"

namespace Companion {

NewsWindowState::NewsWindowState(std::shared_ptr<IWindowService> windowService,
                                 std::shared_ptr<IApplicationUI> applicationUI,
                                 const std::shared_ptr<IRootsRectProvider>& rootsRectProvider,
                                 std::shared_ptr<INewsContent> news, std::shared_ptr<ILogger> logger)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI), _news(std::move(news)),
      _logger(std::move(logger)) {
    // Members are checked where the parameter has been moved from and would be null by now.
    // applicationUI is checked as a parameter because only a weak pointer to it is kept.
    Platform::ThrowIfNull(_windowService, "windowService");
    Platform::ThrowIfNull(applicationUI, "applicationUI");
    Platform::ThrowIfNull(rootsRectProvider, "rootsRectProvider");
    Platform::ThrowIfNull(_news, "news");
    Platform::ThrowIfNull(_logger, "logger");
    // Set in the body rather than the initialiser list, because the provider may be dereferenced
    // only after its null check.
    _root = Platform::Ref<Platform::RectTransform>(rootsRectProvider->OverlayRoot());
}

// Swallows every failure and logs those that are not cancellations, so in ExecuteAsync the
// combined page task can fail only through the opening.
Platform::Task<> NewsWindowState::LoadContent(int id, Platform::CancellationToken token) {
    try {
        Platform::Task<> loading = _news->OpenNewsContent(id, token);
        co_await loading;
    } catch (...) {
        // The page shows its failed look; back still leads back.
        if (!Platform::Detail::IsCanceledException(std::current_exception())) {
            _logger->Warning("Cannot load news content", std::current_exception(), this);
        }
    }
}

Platform::Task<> NewsWindowState::ExecuteAsync(Payload payload,
                                               Platform::CancellationToken cancellationToken) {
    auto waits = Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    Platform::Task<Platform::Unit> back = Platform::FirstAsync(_news->BackButtonPressed(), waits.Token());
    std::exception_ptr failure;
    try {
        Platform::Task<std::shared_ptr<INewsContent>> opening =
            _windowService->OpenAsync<INewsContent>(_root.Get(), false, cancellationToken);
        // Only the load takes the waits token: cancelling it on back stops the load but not an
        // opening in progress.
        Platform::Task<> page = Platform::WhenAll(StateTasks::Ignore(std::move(opening)),
                                                  LoadContent(payload.NewsId, waits.Token()));
        Platform::Task<int> race = Platform::WhenAny(StateTasks::Ignore(page), StateTasks::Ignore(back));
        const int first = co_await race;
        // Index 0 is the page and 1 is back. If back is pressed during the load, the race gives 1,
        // the page is not awaited, and the wait for back below is already complete.
        if (first == 0) {
            // A failed opening ends the state here.
            co_await page;
        }
        co_await back;
    } catch (...) {
        // Kept instead of rethrown here, so that the waits are cancelled on the failing path too.
        failure = std::current_exception();
    }
    // Ends a load still running when back came first.
    waits.Cancel();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->Undo();
    }
}

Platform::Task<> NewsWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    if (_windowService->IsOpen<INewsContent>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<INewsContent>(cancellationToken), _logger, "Cannot close news content",
            this);
    }
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion

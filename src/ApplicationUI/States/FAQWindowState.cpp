/*
 * Opens the FAQ list and waits for either a category or an entry to be chosen in it. A category
 * starts closing the home, feed and FAQ windows and goes to HandleCategoryState. An entry closes
 * nothing and goes to FAQCategoryState, whose page then lies over the list. That state also calls
 * CloseWindows when it leaves for a category.
 */
#include "ApplicationUI/States/FAQWindowState.h"

#include "ApplicationUI/States/FAQCategoryState.h"
#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/StateTasks.h"
#include "Common/Extensions/TaskExtension.h"
#include "FeedWindow/IFeed.h"
#include "MainWindow/IMainWindow.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/FirstAsync.h"

namespace Companion {

FAQWindowState::FAQWindowState(std::shared_ptr<IWindowService> windowService,
                               std::shared_ptr<IApplicationUI> applicationUI,
                               std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                               std::shared_ptr<ILogger> logger, std::shared_ptr<IFAQ> faq)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _logger(std::move(logger)), _faq(std::move(faq)) {
    Platform::ThrowIfNull(_windowService, "windowService");
    // The member holds a weak pointer, so the null check is made on the parameter, which was
    // copied and not moved.
    Platform::ThrowIfNull(applicationUI, "applicationUI");
    Platform::ThrowIfNull(_rootsRectProvider, "rootsRectProvider");
    Platform::ThrowIfNull(_logger, "logger");
    Platform::ThrowIfNull(_faq, "faq");
}

// The context comes from the caller, so a failed close is logged under the state that asked for it
// and not under this class.
void FAQWindowState::CloseWindows(IWindowService& windowService, const std::shared_ptr<ILogger>& logger,
                                  Platform::LogContext context, Platform::CancellationToken token) {
    if (windowService.IsOpen<IMainWindow>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(windowService.CloseAsync<IMainWindow>(token),
                                                               logger, "Cannot close main window", context);
    }
    if (windowService.IsOpen<IFeed>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(windowService.CloseAsync<IFeed>(token), logger,
                                                               "Cannot close feed window", context);
    }
}

Platform::Task<> FAQWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Linked to the state's token: cancelling the state ends both waits, while cancelling this
    // source ends only the waits.
    auto waits = Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    Platform::Task<EDockCategory> category =
        Platform::FirstAsync(_faq->OpenCategoryObservable(), waits.Token());
    Platform::Task<FAQInfo> entry = Platform::FirstAsync(_faq->OpenContent(), waits.Token());
    // Holds a failure of the opening or the race until the waits are cancelled; the rethrow below
    // then keeps the code after it from running with first still at -1.
    std::exception_ptr failure;
    int first = -1;
    try {
        Platform::Task<std::shared_ptr<IFAQ>> opening =
            _windowService->OpenAsync<IFAQ>(_rootsRectProvider->OverlayRoot(), false, cancellationToken);
        co_await opening;
        // The argument order fixes the meaning of the index: 0 is a category, 1 is an entry. The
        // branches below rely on it, so the two must be changed together.
        Platform::Task<int> race = Platform::WhenAny(StateTasks::Ignore(category), StateTasks::Ignore(entry));
        first = co_await race;
    } catch (...) {
        failure = std::current_exception();
    }
    // Ends the wait that lost. Otherwise it would stay subscribed and could take a choice made on
    // a later visit.
    waits.Cancel();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // May be null. The windows are still closed in that case, and only the transition is skipped.
    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock();
    if (first == 0) {
        // Already finished, since it won the race, so this await returns the value straight away.
        const EDockCategory chosen = co_await category;
        CloseWindows(*_windowService, _logger, this, cancellationToken);
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IFAQ>(cancellationToken), _logger, "Failed to close faq window", this);
        if (applicationUI) {
            applicationUI->RequestTransition<HandleCategoryState>(HandleCategoryState::Payload{chosen});
        }
    } else {
        // The list and the windows under it stay open here, which lets the entry page go back to
        // them.
        FAQInfo chosen = co_await entry;
        if (applicationUI) {
            applicationUI->RequestTransition<FAQCategoryState>(FAQCategoryState::Payload{std::move(chosen)});
        }
    }
}

} // namespace Companion

/*
 * Shows the page of one FAQ entry and waits for the first of two events: its back button or a dock
 * tap on a category other than None. Back undoes the transition. A tap starts closing the FAQ
 * list, home and feed windows and passes the category on to HandleCategoryState. ExecuteAsync
 * leaves the entry page itself open, because closing it is the job of ExitAsync.
 */
#include "ApplicationUI/States/FAQCategoryState.h"

#include "ApplicationUI/States/FAQWindowState.h"
#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/StateTasks.h"
#include "Common/Extensions/TaskExtension.h"
#include "FAQWindow/IFAQ.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/FirstAsync.h"

namespace Companion {

FAQCategoryState::FAQCategoryState(std::shared_ptr<IDock> dock, std::shared_ptr<IWindowService> windowService,
                                   std::shared_ptr<IApplicationUI> applicationUI,
                                   std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                   std::shared_ptr<IFAQContent> faqContent, std::shared_ptr<ILogger> logger)
    : _dock(std::move(dock)), _windowService(std::move(windowService)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _faqContent(std::move(faqContent)),
      _logger(std::move(logger)) {
    Platform::ThrowIfNull(_dock, "dock");
    Platform::ThrowIfNull(_windowService, "windowService");
    // The parameter is checked rather than the member, which is only a weak pointer. This works
    // because the initializer copies applicationUI instead of moving it.
    Platform::ThrowIfNull(applicationUI, "applicationUI");
    Platform::ThrowIfNull(_rootsRectProvider, "rootsRectProvider");
    Platform::ThrowIfNull(_faqContent, "faqContent");
    Platform::ThrowIfNull(_logger, "logger");
}

Platform::Task<> FAQCategoryState::ExecuteAsync(Payload payload,
                                                Platform::CancellationToken cancellationToken) {
    // The model gets its entry before the window opens, so the page has its content from the
    // start.
    _faqContent->Initialize(std::move(payload.FAQInfo));
    // Both waits hang on this linked source, so the losing one can be ended without cancelling the
    // state's own token.
    auto waits = Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    // Taps made while the page opens count.
    Platform::Task<EDockCategory> category = Platform::FirstAsync(
        _dock->NextWindow().Where([](EDockCategory value) { return value != EDockCategory::None; }),
        waits.Token());
    // An exception is kept here and rethrown later, so that the waits are cancelled on the failing
    // path as well.
    std::exception_ptr failure;
    int first = -1;
    try {
        Platform::Task<std::shared_ptr<IFAQContent>> opening = _windowService->OpenAsync<IFAQContent>(
            _rootsRectProvider->OverlayRoot(), false, cancellationToken);
        // The page's presenter has just set its back stream on the model.
        std::shared_ptr<IFAQContent> page = co_await opening;
        _dock->CloseAll();
        Platform::Task<Platform::Unit> back = Platform::FirstAsync(page->BackButtonPressed(), waits.Token());
        // The result is the position of the winner in this argument list: 0 for back, 1 for the
        // dock. A Chat tap made during opening has already finished the category task, so the race
        // then gives 1.
        Platform::Task<int> race = Platform::WhenAny(StateTasks::Ignore(back), StateTasks::Ignore(category));
        first = co_await race;
    } catch (...) {
        failure = std::current_exception();
    }
    waits.Cancel();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Without the application UI there is nobody to take a transition, so the state just ends.
    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock();
    if (!applicationUI) {
        co_return;
    }
    if (first == 0) {
        applicationUI->Undo();
        co_return;
    }
    // This task won the race and is already finished. The await only fetches its value, and the
    // cancel above no longer affects it.
    const EDockCategory chosen = co_await category;
    if (_windowService->IsOpen<IFAQ>()) {
        // The close is started but not awaited, so a slow closing does not hold up the transition
        // below.
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IFAQ>(cancellationToken), _logger, "Cannot close faq window", this);
    }
    FAQWindowState::CloseWindows(*_windowService, _logger, this, cancellationToken);
    applicationUI->RequestTransition<HandleCategoryState>(HandleCategoryState::Payload{chosen});
}

Platform::Task<> FAQCategoryState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // With no entry page open there is nothing to close, for instance when the opening failed.
    if (!_windowService->IsOpen<IFAQContent>()) {
        return Platform::Task<>::CompletedTask();
    }
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IFAQContent>(cancellationToken), _logger, "Failed to close faq content",
        this);
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion

/*
 * Runs one visit to the support chat. ExecuteAsync selects the chat tab, waits for another one
 * while the window opens and its model starts, then sends the chosen category to
 * HandleCategoryState. The model is stored in _chat because ExitAsync has to close it separately
 * from the window.
 */
#include "ApplicationUI/States/ChatWindowState.h"

#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/TabSupport.h"
#include "Common/Extensions/TaskExtension.h"

namespace Companion {

ChatWindowState::ChatWindowState(std::shared_ptr<IWindowService> windowService,
                                 std::shared_ptr<IApplicationUI> applicationUI,
                                 std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                 std::shared_ptr<ILogger> logger, std::shared_ptr<IDock> dock)
    : _windowService(std::move(windowService)), _applicationUI(applicationUI),
      _rootsRectProvider(std::move(rootsRectProvider)), _logger(std::move(logger)), _dock(std::move(dock)) {}

Platform::Task<> ChatWindowState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    TabSupport::OpenDockIfClosed(*_windowService, *_rootsRectProvider, _logger, this, cancellationToken);
    _dock->ChangeItem(EDockCategory::Chat);
    Platform::CancellationTokenSource waits =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    // Begun before the opening, so a tab tapped while the window is still opening is not missed.
    // It is awaited last, so the chat is started even then.
    Platform::Task<EDockCategory> next =
        TabSupport::NextOtherCategory(*_dock, EDockCategory::Chat, waits.Token());
    std::exception_ptr failure;
    EDockCategory category = EDockCategory::None;
    try {
        Platform::Task<std::shared_ptr<IChat>> opening =
            _windowService->OpenAsync<IChat>(_rootsRectProvider->TopWindowRoot(), false, cancellationToken);
        _chat = co_await opening;
        _chat->Start();
        category = co_await next;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, so no wait from this visit stays behind to take a
    // tap meant for a later state.
    waits.Cancel();
    waits.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->RequestTransition<HandleCategoryState>(HandleCategoryState::Payload{category});
    }
}

Platform::Task<> ChatWindowState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // Null until an opening has succeeded, so a first visit that fails to open has no model to
    // close.
    if (_chat) {
        _chat->Close();
    }
    if (_windowService->IsOpen<IChat>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IChat>(cancellationToken), _logger, "Failed to close chat window",
            this);
    }
    // The exit reports completion at once; the close carries on by itself, and its failure is
    // logged rather than thrown to the caller.
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion

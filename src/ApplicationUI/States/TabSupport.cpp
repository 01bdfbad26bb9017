/*
 * Starts the dock's opening or closing for the tab states without making them wait, and gives them
 * a task that ends on a tap for another tab. Opening and closing ask the window service for the
 * dock's state first and return at once when there is nothing to change.
 */
#include "ApplicationUI/States/TabSupport.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Reactive/FirstAsync.h"

namespace Companion::TabSupport {

void OpenDockIfClosed(IWindowService& windowService, const IRootsRectProvider& rootsRectProvider,
                      const std::shared_ptr<ILogger>& logger, Platform::LogContext context,
                      Platform::CancellationToken token) {
    if (windowService.IsOpen<IDock>()) {
        return;
    }
    TaskExtension::ForgetIgnoreOperationCancelledException(
        windowService.OpenAsync<IDock>(rootsRectProvider.DockRoot(), false, token), logger,
        "Failed to open dock", context);
}

void CloseDock(IWindowService& windowService, const std::shared_ptr<ILogger>& logger,
               Platform::LogContext context, Platform::CancellationToken token) {
    if (!windowService.IsOpen<IDock>()) {
        return;
    }
    TaskExtension::ForgetIgnoreOperationCancelledException(windowService.CloseAsync<IDock>(token), logger,
                                                           "Failed to close dock", context);
}

Platform::Task<EDockCategory> NextOtherCategory(const IDock& dock, EDockCategory own,
                                                Platform::CancellationToken token) {
    // The filter holds `own` by value because it is still used after this function has returned.
    // Taps on the caller's own category are skipped and the wait goes on.
    return Platform::FirstAsync(
        dock.NextWindow().Where([own](EDockCategory category) { return category != own; }), token);
}

} // namespace Companion::TabSupport

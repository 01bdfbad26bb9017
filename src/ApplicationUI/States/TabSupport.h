#pragma once

// What the dock's tab states share: opening the dock when it is closed and
// waiting for a tap on another tab. Main thread only.

#include "Dock/IDock.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Log/LogContext.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"

#include <memory>

namespace Companion::TabSupport {

// Starts opening the dock in its container when it is not open, without
// waiting; a failure is logged "Failed to open dock".
void OpenDockIfClosed(IWindowService& windowService, const IRootsRectProvider& rootsRectProvider,
                      const std::shared_ptr<ILogger>& logger, Platform::LogContext context,
                      Platform::CancellationToken token);

// Starts closing the dock when it is open, without waiting; a failure is
// logged "Failed to close dock".
void CloseDock(IWindowService& windowService, const std::shared_ptr<ILogger>& logger,
               Platform::LogContext context, Platform::CancellationToken token);

// The first tapped category other than `own`. Subscribed at the call, so
// taps made while the caller opens its windows are kept.
Platform::Task<EDockCategory> NextOtherCategory(const IDock& dock, EDockCategory own,
                                                Platform::CancellationToken token);

} // namespace Companion::TabSupport

/*
 * Runs the user-interface machine in a restarting loop that ends with its scope or once the
 * machine is disposed.
 */
#include "ApplicationUI/ApplicationUI.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"
#include "Veltrane/RestartingRun.h"

#include <exception>
#include <utility>

namespace Companion {

ApplicationUI::ApplicationUI(std::shared_ptr<ILogger> logger,
                             std::shared_ptr<Veltrane::IStateResolver> stateResolver)
    : StateMachine(std::move(stateResolver), HistoryCapacity), _logger(std::move(logger)) {
    Platform::ThrowIfNull(_logger, "logger");
}

Platform::Task<> ApplicationUI::StartAsync(Platform::CancellationToken cancellation) {
    // Held in the coroutine's frame across the wait. For a machine that no shared_ptr owns, lock()
    // gives null instead of throwing, and the caller has to keep it alive.
    const auto self = weak_from_this().lock();
    // A disposed machine cannot run again: its scope is ending.
    Platform::Task<> run =
        Veltrane::RunRestarting(*this, _logger.get(), cancellation, [this] { return _disposed; });
    co_await run;
}

} // namespace Companion

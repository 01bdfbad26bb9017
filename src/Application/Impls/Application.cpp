/*
 * Queues the first state and then keeps the machine running through failures. The disposed flag is
 * read through a callback, so a Dispose during the run is noticed when RunRestarting next asks.
 */
#include "Application/Impls/Application.h"

#include "Application/Impls/States/InitializationState.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"
#include "Veltrane/RestartingRun.h"

#include <exception>
#include <utility>

namespace Companion {

Application::Application(std::shared_ptr<Veltrane::IStateResolver> stateResolver,
                         std::shared_ptr<ILogger> logger)
    : StateMachine(std::move(stateResolver), HistoryCapacity), _logger(std::move(logger)) {}

void Application::Initialize() {
    RequestTransition<InitializationState>();
}

Platform::Task<> Application::StartAsync(Platform::CancellationToken cancellation) {
    // Held in the coroutine's frame across the wait. Locking the weak pointer yields null for a
    // machine no shared pointer owns, where shared_from_this would throw.
    const auto self = weak_from_this().lock();
    // A disposed machine cannot run again: its scope is ending.
    Platform::Task<> run =
        Veltrane::RunRestarting(*this, _logger.get(), cancellation, [this] { return _disposed; });
    co_await run;
}

} // namespace Companion

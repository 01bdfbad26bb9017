#include "Application/Impls/Application.h"

#include "Application/Impls/States/InitializationState.h"
#include "Logger/LoggerExtensions.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"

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
    const auto self = weak_from_this().lock();
    // A disposed machine cannot run again: its scope is ending.
    while (!cancellation.IsCancellationRequested() && !_disposed) {
        std::exception_ptr failure;
        try {
            Platform::Task<> run = ExecuteAsync(cancellation);
            co_await run;
        } catch (const Platform::OperationCanceledException&) {
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure || _disposed) {
            continue;
        }
        LoggerExtensions::Error(_logger.get(), "Error during FSM execution", failure);
        // A state that fails at once must not turn the restart into a busy loop.
        Platform::Task<> frame = Platform::NextFrame(cancellation);
        co_await frame;
    }
}

} // namespace Companion

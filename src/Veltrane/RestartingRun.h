#pragma once

// The loop an application-level machine runs for the life of its scope:
// ExecuteAsync again and again until the scope's token ends or the machine
// is disposed. A failure that escapes the machine's loop is logged as
// "Error during FSM execution"; every restart waits a frame first, so a
// state that fails (or ends) at once cannot turn it into a busy loop.
// Main thread. `machine` must outlive the returned task (callers keep a
// strong reference for the whole run).

#include "Logger/ILogger.h"
#include "Logger/LoggerExtensions.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Exceptions.h"

#include <exception>
#include <functional>

namespace Companion::Veltrane {

template <class Machine>
Platform::Task<> RunRestarting(Machine& machine, ILogger* logger, Platform::CancellationToken cancellation,
                               std::function<bool()> isDisposed) {
    while (!cancellation.IsCancellationRequested() && !isDisposed()) {
        std::exception_ptr failure;
        try {
            Platform::Task<> run = machine.ExecuteAsync(cancellation);
            co_await run;
        } catch (const Platform::OperationCanceledException&) {
        } catch (...) {
            failure = std::current_exception();
        }
        if (cancellation.IsCancellationRequested() || isDisposed()) {
            break;
        }
        if (failure) {
            LoggerExtensions::Error(logger, "Error during FSM execution", failure);
        }
        Platform::Task<> frame = Platform::NextFrame(cancellation);
        co_await frame;
    }
}

} // namespace Companion::Veltrane

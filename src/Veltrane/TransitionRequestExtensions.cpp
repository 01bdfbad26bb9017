/*
 * Turns a request's flags and events into a task that can be awaited. Wait first settles what the
 * flags already decide, and only an undecided request goes on to WaitForEvent, which listens for
 * the event. The flags must be checked first because an event raised before the wait began would
 * be missed.
 */
#include "Veltrane/TransitionRequestExtensions.h"

#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Core/Exceptions.h"

namespace Companion::Veltrane {

namespace {

// Waits for `done` of `request`; `request` is kept alive by the frame.
Platform::Task<> WaitForEvent(std::shared_ptr<ITransitionRequest> request, bool entering,
                              Platform::CancellationToken cancellationToken) {
    // The callbacks hold copies of one source. Whichever fires first decides the outcome, and the
    // TrySet calls make later ones harmless.
    Platform::TaskCompletionSource<> source;
    Platform::Event<>& done = entering ? request->Entered() : request->Exited();
    Platform::EventConnection doneConnection = done.Add([source]() mutable { source.TrySetResult(); });
    Platform::EventConnection canceledConnection =
        request->Canceled().Add([source]() mutable { source.TrySetCanceled(); });
    Platform::CancellationTokenRegistration registration =
        cancellationToken.Register([source]() mutable { source.TrySetCanceled(); });
    Platform::Task<> wait = source.Task();
    co_await wait;
}

// Not a coroutine, so a null request throws directly at the call, while the other outcomes are
// reported through the task.
Platform::Task<> Wait(const std::shared_ptr<ITransitionRequest>& request, bool entering,
                      const Platform::CancellationToken& cancellationToken) {
    if (request == nullptr) {
        throw Platform::ArgumentNullException("request");
    }
    // Checked before cancellation because a request can be both: a state cancelled while running
    // stays entered, so waiting for its entry succeeds, while waiting for its exit fails below
    // until it has exited.
    if (request->HasExited() || (entering && request->InState())) {
        return Platform::Task<>::CompletedTask();
    }
    if (request->IsCancelled()) {
        return Platform::Task<>::FromException(
            std::make_exception_ptr(Platform::OperationCanceledException("Transition request is cancelled")));
    }
    // Checked last, so a request that is already settled gives its own result even with a
    // cancelled token.
    if (cancellationToken.IsCancellationRequested()) {
        return Platform::Task<>::FromCanceled();
    }
    return WaitForEvent(request, entering, cancellationToken);
}

} // namespace

Platform::Task<> TransitionRequestExtensions::WaitEnterAsync(std::shared_ptr<ITransitionRequest> request,
                                                             Platform::CancellationToken cancellationToken) {
    return Wait(request, true, cancellationToken);
}

Platform::Task<> TransitionRequestExtensions::WaitExitAsync(std::shared_ptr<ITransitionRequest> request,
                                                            Platform::CancellationToken cancellationToken) {
    return Wait(request, false, cancellationToken);
}

} // namespace Companion::Veltrane

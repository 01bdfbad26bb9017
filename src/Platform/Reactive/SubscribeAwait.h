#pragma once

// Subscriptions whose handler is a task. Main thread only.
//
//     SubscribeAwait(model.ActiveCategory(), [this](EDockCategory category, CancellationToken token) {
//         return ShowCategoryAsync(category, token);
//     }, AwaitOperation::Switch).AddTo(_disposables);
//
// The handler's token is cancelled when the subscription is disposed (and,
// in Switch mode, when the next value comes). A handler that fails is
// reported to the unhandled-error handler and the subscription goes on; a
// handler that ends cancelled is not reported. The end of the stream stops
// nothing: values already taken are still handled.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/AwaitOperation.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/UnhandledErrorHandler.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Platform {
namespace Detail {

template <class T> class AwaitSubscription {
public:
    using Handler = std::function<Task<>(T, CancellationToken)>;

    AwaitSubscription(Handler handler, AwaitOperation operation)
        : _handler(std::move(handler)), _operation(operation) {}

    static void OnNext(const std::shared_ptr<AwaitSubscription>& self, const T& value) {
        if (self->_disposed) {
            return;
        }
        if (self->_operation == AwaitOperation::Drop && self->_draining) {
            return;
        }
        if (self->_operation != AwaitOperation::Switch) {
            self->_queue.push_back(value);
            if (!self->_draining) {
                self->_draining = true;
                Forget(Drain(self));
            }
            return;
        }
        if (self->_current) {
            // Taken out first: the cancelled handler may end inside Cancel,
            // and its end clears _current, which must not destroy the source
            // being cancelled.
            CancellationTokenSource previous = std::move(*self->_current);
            self->_current.reset();
            previous.Cancel();
        }
        auto source = CancellationTokenSource::CreateLinkedTokenSource({self->_lifetime.Token()});
        self->_current = source;
        Forget(RunSwitched(self, value, std::move(source)));
    }

    void Dispose() {
        if (_disposed) {
            return;
        }
        _disposed = true;
        _queue.clear();
        _lifetime.Cancel();
    }

private:
    static Task<> Drain(std::shared_ptr<AwaitSubscription> self) {
        while (!self->_disposed && !self->_queue.empty()) {
            T value = std::move(self->_queue.front());
            self->_queue.pop_front();
            Task<> run = Run(self, std::move(value), self->_lifetime.Token());
            co_await run;
        }
        self->_draining = false;
    }

    static Task<> RunSwitched(std::shared_ptr<AwaitSubscription> self, T value,
                              CancellationTokenSource source) {
        Task<> run = Run(self, std::move(value), source.Token());
        co_await run;
        if (self->_current && self->_current->Token() == source.Token()) {
            self->_current.reset();
        }
        // Drops the link to the subscription's token.
        source.Dispose();
    }

    // Never fails: the handler's failure is reported here.
    static Task<> Run(std::shared_ptr<AwaitSubscription> self, T value, CancellationToken token) {
        std::exception_ptr failure;
        try {
            Task<> handled = self->_handler(std::move(value), token);
            co_await handled;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && !IsCanceledException(failure)) {
            ReportUnhandledError(failure);
        }
    }

    Handler _handler;
    AwaitOperation _operation;
    CancellationTokenSource _lifetime;
    std::deque<T> _queue;
    std::optional<CancellationTokenSource> _current;
    bool _draining = false;
    bool _disposed = false;
};

} // namespace Detail

// Runs `handler` for each value of `source` as `operation` says; the
// returned handle ends the subscription and cancels the handlers' tokens.
template <class T>
[[nodiscard]] Disposable
SubscribeAwait(const Observable<T>& source,
               std::type_identity_t<std::function<Task<>(T, CancellationToken)>> handler,
               AwaitOperation operation = AwaitOperation::Sequential) {
    if (!handler) {
        throw ArgumentNullException("handler");
    }
    using State = Detail::AwaitSubscription<T>;
    auto state = std::make_shared<State>(std::move(handler), operation);
    auto subscription = std::make_shared<Disposable>(
        source.Subscribe([state](const T& value) { State::OnNext(state, value); }));
    return Disposable([state, subscription] {
        subscription->Dispose();
        state->Dispose();
    });
}

} // namespace Platform

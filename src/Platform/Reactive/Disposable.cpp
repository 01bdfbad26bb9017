#include "Platform/Reactive/Disposable.h"

#include "Platform/Async/CancellationToken.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/UnhandledErrorHandler.h"

#include <memory>

namespace Platform {

Disposable& Disposable::operator=(Disposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        _dispose = std::exchange(other._dispose, nullptr);
    }
    return *this;
}

void Disposable::Dispose() {
    // Taken out first so that a dispose action reaching back here is a no-op.
    if (auto dispose = std::exchange(_dispose, nullptr)) {
        // Disposal runs in destructors: a failure is reported, not thrown.
        try {
            dispose();
        } catch (...) {
            ReportUnhandledError(std::current_exception());
        }
    }
}

void Disposable::AddTo(CompositeDisposable& disposables) && {
    disposables.Add(std::move(*this));
}

void Disposable::AddTo(const CancellationToken& lifetime) && {
    if (!lifetime.CanBeCanceled()) {
        // Dropped without running: what it would end is owned by its source.
        _dispose = nullptr;
        return;
    }
    // The token's callback owns the binding until the token is cancelled or
    // its source disposed; the registration keeps the callback registered.
    struct Binding {
        Disposable Handle;
        CancellationTokenRegistration Registration;
    };
    auto binding = std::make_shared<Binding>();
    binding->Handle = std::move(*this);
    auto registration = lifetime.Register([binding] { binding->Handle.Dispose(); });
    binding->Registration = std::move(registration);
}

} // namespace Platform

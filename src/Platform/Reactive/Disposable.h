#pragma once

// Subscription handles. Main thread only, like every stream type here.
//
// A Disposable ends what it stands for when it is disposed *or destroyed*:
// dropping the handle returned by Subscribe ends the subscription at once, so
// a handler never outlives the object that holds its handle. Keep handles in
// a CompositeDisposable, a member, or bind them to a lifetime with AddTo.

#include "Platform/Core/IDisposable.h"

#include <functional>
#include <utility>

namespace Platform {

class CancellationToken;
class CompositeDisposable;

class [[nodiscard]] Disposable final : public IDisposable {
public:
    Disposable() = default;
    // `dispose` runs once, on the first Dispose or on destruction.
    explicit Disposable(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    Disposable(Disposable&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    // Disposes what this handle held before taking the other's.
    Disposable& operator=(Disposable&& other) noexcept;
    ~Disposable() override { Dispose(); }

    // A failing dispose action is reported to the unhandled-error handler.
    void Dispose() override;
    bool IsDisposed() const { return !_dispose; }

    // Hands the handle to `disposables`, which disposes it with the rest (at
    // once when `disposables` is already disposed).
    void AddTo(CompositeDisposable& disposables) &&;
    // Disposes the handle when `lifetime` is cancelled (at once when it
    // already is): binds a subscription to an object's destruction token.
    // The token must be cancelled on the main thread. A token that can never
    // be cancelled lets the subscription live as long as its source.
    void AddTo(const CancellationToken& lifetime) &&;

private:
    std::function<void()> _dispose;
};

} // namespace Platform

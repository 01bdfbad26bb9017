#pragma once

// Cooperative cancellation. Every type here is safe to use from any thread.
// A source owns the decision to cancel; tokens are cheap views that work
// can poll or subscribe to.

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Platform {

namespace Detail {
class CancellationState;
}

// A subscription on a token. Move-only; disposing (or destroying) it removes
// the callback. If the callback is running on another thread at that moment,
// Dispose waits for it to finish, so state the callback uses may be freed
// right after. Disposing from inside the callback itself does not wait.
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::shared_ptr<Detail::CancellationState> state, unsigned long long id)
        : _state(std::move(state)), _id(id) {}
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose() {
        if (_state) {
            Unregister();
        }
    }

private:
    void Unregister();

    std::shared_ptr<Detail::CancellationState> _state;
    unsigned long long _id = 0;
};

class CancellationToken {
public:
    // The token that never cancels.
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs `callback` when the source is cancelled, on the cancelling thread;
    // at once, on this thread, when it already is. Callbacks of one token run
    // in reverse order of registration. Nothing is registered on None().
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& left, const CancellationToken& right) {
        return left._state == right._state;
    }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

// A handle over shared state: copies cancel the same tokens.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;

    // Marks the tokens cancelled and runs their callbacks on this thread
    // before returning. Idempotent; a no-op after Dispose. If callbacks throw,
    // the others still run and the first exception is rethrown.
    void Cancel();
    // Drops pending callbacks and the links to parent tokens; the source can
    // no longer be cancelled.
    void Dispose();

    // A source that is cancelled when any of `tokens` is (at once if one
    // already is), or by its own Cancel.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Platform

#pragma once

// The producer side of a Task, for results that come from callbacks or other
// threads. Copies share one task; every member may be called from any
// thread. The first completion wins, later ones return false. If the last
// copy goes away before completing, the task is cancelled, so its awaiters
// are not left suspended forever.

#include "Platform/Async/Task.h"

#include <memory>

namespace Platform {

template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : _core(std::make_shared<Core>()) {}

    Platform::Task<T> Task() const { return Platform::Task<T>(_core->state); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        return _core->state->TrySetResult(std::move(value));
    }
    bool TrySetResult() requires std::is_void_v<T> { return _core->state->TrySetResult(); }
    bool TrySetException(std::exception_ptr exception) {
        return _core->state->TrySetException(std::move(exception));
    }
    bool TrySetCanceled() { return _core->state->TrySetCanceled(); }

private:
    struct Core {
        Core() : state(Detail::StatePointer<Detail::TaskState<T>>::Adopt(new Detail::TaskState<T>())) {}
        Core(const Core&) = delete;
        Core& operator=(const Core&) = delete;
        ~Core() { state->TrySetCanceled(); }
        Detail::StatePointer<Detail::TaskState<T>> state;
    };

    std::shared_ptr<Core> _core;
};

} // namespace Platform

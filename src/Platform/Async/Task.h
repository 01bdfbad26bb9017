#pragma once

// Task<T>: the one asynchronous idiom of the engine and the app.
//
// A Task is a copyable handle over shared state. A coroutine returning Task
// starts at once and runs synchronously up to its first suspension. A task
// may be awaited by several awaiters, and awaiting a finished one continues
// at once. When a task finishes on a thread that runs a PlayerLoop (the main
// thread), its awaiters resume inline, in the order they started waiting;
// when it finishes on another thread, their resumptions are posted to the
// main loop and run in its next posted-work phase (inline when no loop
// exists). Exceptions travel through co_await; OperationCanceledException is
// the cancelled outcome.
//
// Lifetime: a coroutine frame is freed when the coroutine finishes, whether
// or not anyone awaits the task. A coroutine suspended on something that
// never finishes keeps its frame; the engine's own waits guarantee an end:
// the loop cancels its pending waits when it is destroyed, and a
// TaskCompletionSource whose last copy goes away unfinished cancels its task.

#include "Platform/Core/Exceptions.h"

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Platform {

template <class T = void> class Task;

namespace Detail {

// One waiting coroutine, held in the awaiter (inside the waiting frame).
struct TaskContinuation {
    TaskContinuation* next = nullptr;
    std::coroutine_handle<> handle;
};

// Resumes a FIFO list of continuations: inline on a loop thread (or when no
// loop exists), else posted to the main loop. When `keepLast` is set, the
// last inline continuation is returned instead of resumed, for symmetric
// transfer; otherwise the result is a no-op handle.
std::coroutine_handle<> DispatchContinuations(TaskContinuation* list, bool keepLast) noexcept;

bool IsCanceledException(const std::exception_ptr& exception) noexcept;

// Memory of task states and coroutine frames, from a per-thread cache of
// small blocks (frames and states come and go by the hundred thousand).
void* AllocateTaskMemory(std::size_t size);
void FreeTaskMemory(void* block, std::size_t size) noexcept;

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;

    static void* operator new(std::size_t size) { return AllocateTaskMemory(size); }
    static void operator delete(void* block, std::size_t size) noexcept { FreeTaskMemory(block, size); }
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    void AddRef() noexcept { _references.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept {
        if (_references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }

    bool IsCompleted() const noexcept { return _head.load(std::memory_order_acquire) == CompletedMarker(); }
    bool IsFaulted() const noexcept { return IsCompleted() && _exception && !_canceled; }
    bool IsCanceled() const noexcept { return IsCompleted() && _canceled; }
    std::exception_ptr Exception() const noexcept { return IsCompleted() ? _exception : nullptr; }

    // Adds a waiter; false when the task is already complete (continue now).
    bool TryAddContinuation(TaskContinuation* node) noexcept {
        void* head = _head.load(std::memory_order_acquire);
        do {
            if (head == CompletedMarker()) {
                return false;
            }
            node->next = static_cast<TaskContinuation*>(head);
        } while (
            !_head.compare_exchange_weak(head, node, std::memory_order_acq_rel, std::memory_order_acquire));
        return true;
    }

    // The first caller wins the right to store the outcome.
    bool TryClaim() noexcept { return !_claimed.exchange(true, std::memory_order_acq_rel); }

    // After a successful claim: store the exception (null for success).
    void StoreException(std::exception_ptr exception) noexcept {
        _canceled = exception && IsCanceledException(exception);
        _exception = std::move(exception);
    }

    // Publishes the outcome; returns the waiters in FIFO order.
    TaskContinuation* MarkCompleted() noexcept {
        void* head = _head.exchange(CompletedMarker(), std::memory_order_acq_rel);
        TaskContinuation* reversed = nullptr;
        auto* node = static_cast<TaskContinuation*>(head);
        while (node != nullptr) {
            TaskContinuation* next = node->next;
            node->next = reversed;
            reversed = node;
            node = next;
        }
        return reversed;
    }

    // Publishes and resumes the waiters (not by symmetric transfer).
    void CompleteAndDispatch() noexcept { DispatchContinuations(MarkCompleted(), false); }

    bool TrySetException(std::exception_ptr exception) noexcept {
        if (!TryClaim()) {
            return false;
        }
        StoreException(std::move(exception));
        CompleteAndDispatch();
        return true;
    }
    bool TrySetCanceled() noexcept;

    void RethrowIfFailed() const {
        if (_exception) {
            std::rethrow_exception(_exception);
        }
    }

protected:
    virtual ~TaskStateBase() = default;

private:
    static void* CompletedMarker() noexcept { return reinterpret_cast<void*>(std::uintptr_t{1}); }

    std::atomic<int> _references{1};
    std::atomic<void*> _head{nullptr};
    std::atomic<bool> _claimed{false};
    bool _canceled = false;
    std::exception_ptr _exception;
};

template <class T> class TaskState : public TaskStateBase {
public:
    template <class U> void StoreValue(U&& value) { _value.emplace(std::forward<U>(value)); }
    template <class U> bool TrySetResult(U&& value) {
        if (!TryClaim()) {
            return false;
        }
        try {
            _value.emplace(std::forward<U>(value));
        } catch (...) {
            StoreException(std::current_exception());
        }
        CompleteAndDispatch();
        return true;
    }
    // The value of a completed task, or its exception rethrown.
    const T& Value() const {
        RethrowIfFailed();
        return *_value;
    }
    T& Value() {
        RethrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <> class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() noexcept {
        if (!TryClaim()) {
            return false;
        }
        CompleteAndDispatch();
        return true;
    }
    void Value() const { RethrowIfFailed(); }
};

// An owning pointer to a task state (one reference).
template <class State> class StatePointer {
public:
    StatePointer() = default;
    // Adopts one reference already counted.
    static StatePointer Adopt(State* state) noexcept {
        StatePointer pointer;
        pointer._state = state;
        return pointer;
    }
    explicit StatePointer(State* state) noexcept : _state(state) {
        if (_state != nullptr) {
            _state->AddRef();
        }
    }
    StatePointer(const StatePointer& other) noexcept : StatePointer(other._state) {}
    StatePointer(StatePointer&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    StatePointer& operator=(StatePointer other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~StatePointer() {
        if (_state != nullptr) {
            _state->Release();
        }
    }
    State* Get() const noexcept { return _state; }
    State* operator->() const noexcept { return _state; }
    explicit operator bool() const noexcept { return _state != nullptr; }
    State* Detach() noexcept { return std::exchange(_state, nullptr); }

private:
    State* _state = nullptr;
};

template <class T> class TaskPromise;

// Resumes the waiters of a finished coroutine and frees its frame.
template <class T> struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise<T>> handle) noexcept {
        // Nothing of the frame (this awaiter included) may be touched after destroy().
        TaskState<T>* state = handle.promise().TakeState();
        TaskContinuation* waiters = state->MarkCompleted();
        handle.destroy();
        state->Release();
        return DispatchContinuations(waiters, true);
    }
    void await_resume() const noexcept {}
};

template <class T> class TaskPromiseBase {
public:
    TaskPromiseBase() : _state(new TaskState<T>()) {}

    static void* operator new(std::size_t size) { return AllocateTaskMemory(size); }
    static void operator delete(void* block, std::size_t size) noexcept { FreeTaskMemory(block, size); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        if (_state != nullptr) {
            _state->Release();
        }
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter<T> final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept {
        _state->TryClaim();
        _state->StoreException(std::current_exception());
    }

    TaskState<T>* TakeState() noexcept { return std::exchange(_state, nullptr); }

protected:
    TaskState<T>* _state;
};

template <class T> class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object() noexcept;
    template <class U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        this->_state->TryClaim();
        this->_state->StoreValue(std::forward<U>(value));
    }
};

template <> class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { _state->TryClaim(); }
};

} // namespace Detail

template <class T> class Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    // An empty handle: IsValid() is false and awaiting it throws
    // InvalidOperationException. Only useful as a placeholder member.
    Task() = default;
    explicit Task(Detail::StatePointer<Detail::TaskState<T>> state) noexcept : _state(std::move(state)) {}

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    // True once finished in any way: success, failure or cancellation.
    bool IsCompleted() const noexcept { return _state && _state->IsCompleted(); }
    // Finished with an exception other than OperationCanceledException.
    bool IsFaulted() const noexcept { return _state && _state->IsFaulted(); }
    // Finished with OperationCanceledException.
    bool IsCanceled() const noexcept { return _state && _state->IsCanceled(); }
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !_state->Exception(); }
    // The failure of a finished task (null on success or while running).
    std::exception_ptr Exception() const noexcept { return _state ? _state->Exception() : nullptr; }

    // The outcome of a finished task: its value, or its exception rethrown.
    // Throws InvalidOperationException while the task is still running.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw InvalidOperationException("The task has not completed yet.");
        }
        if constexpr (std::is_void_v<T>) {
            _state->Value();
        } else {
            return static_cast<const T&>(_state->Value());
        }
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = Detail::StatePointer<Detail::TaskState<T>>::Adopt(new Detail::TaskState<T>());
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto state = Detail::StatePointer<Detail::TaskState<T>>::Adopt(new Detail::TaskState<T>());
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr exception) {
        auto state = Detail::StatePointer<Detail::TaskState<T>>::Adopt(new Detail::TaskState<T>());
        state->TrySetException(std::move(exception));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = Detail::StatePointer<Detail::TaskState<T>>::Adopt(new Detail::TaskState<T>());
        state->TrySetCanceled();
        return Task(std::move(state));
    }

    class Awaiter {
    public:
        explicit Awaiter(Detail::StatePointer<Detail::TaskState<T>> state) noexcept
            : _state(std::move(state)) {}
        bool await_ready() const {
            if (!_state) {
                throw InvalidOperationException("An empty task cannot be awaited.");
            }
            return _state->IsCompleted();
        }
        bool await_suspend(std::coroutine_handle<> handle) noexcept {
            _node.handle = handle;
            return _state->TryAddContinuation(&_node);
        }
        // Copies the value, since several awaiters may share it; a move-only
        // value is moved out (await such a task once).
        T await_resume() {
            if constexpr (std::is_void_v<T>) {
                _state->Value();
            } else if constexpr (std::is_copy_constructible_v<T>) {
                return _state->Value();
            } else {
                return std::move(_state->Value());
            }
        }

    private:
        Detail::StatePointer<Detail::TaskState<T>> _state;
        Detail::TaskContinuation _node;
    };

    Awaiter operator co_await() const& noexcept { return Awaiter(_state); }
    Awaiter operator co_await() && noexcept { return Awaiter(std::move(_state)); }

    // The engine's internal access to the shared state.
    const Detail::StatePointer<Detail::TaskState<T>>& State() const noexcept { return _state; }

    friend bool operator==(const Task& left, const Task& right) noexcept {
        return left._state.Get() == right._state.Get();
    }

private:
    Detail::StatePointer<Detail::TaskState<T>> _state;
};

namespace Detail {

template <class T> Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(StatePointer<TaskState<T>>(this->_state));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(StatePointer<TaskState<void>>(_state));
}

} // namespace Detail

} // namespace Platform

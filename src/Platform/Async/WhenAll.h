#pragma once

// Joins several tasks. Any thread: the joined task completes where its last
// input does, which for the engine's tasks is the main thread.
//
// The joined task completes once every input has; when some failed, it
// fails with the first failure in argument order that is not a
// cancellation, or else is cancelled.

#include "Platform/Async/Task.h"

#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Platform {

namespace Detail {

// Keeps the failure WhenAll reports: real faults win over cancellations.
class FailureCollector {
public:
    void Add(std::exception_ptr failure) {
        if (!_fault && !IsCanceledException(failure)) {
            _fault = failure;
        } else if (!_cancellation) {
            _cancellation = failure;
        }
    }
    void AddIfFailed(const std::exception_ptr& failure) {
        if (failure) {
            Add(failure);
        }
    }
    void RethrowIfAny() const {
        if (_fault) {
            std::rethrow_exception(_fault);
        }
        if (_cancellation) {
            std::rethrow_exception(_cancellation);
        }
    }

private:
    std::exception_ptr _fault;
    std::exception_ptr _cancellation;
};

template <class T> Task<> AwaitQuietly(Task<T> task) {
    try {
        co_await task;
    } catch (...) {
        // The caller reads the outcome from the task itself.
    }
}

} // namespace Detail

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    Detail::FailureCollector failures;
    for (Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            failures.Add(std::current_exception());
        }
    }
    failures.RethrowIfAny();
}

// The results in argument order.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    Detail::FailureCollector failures;
    std::vector<std::optional<T>> values(tasks.size());
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        try {
            T value = co_await tasks[index];
            values[index].emplace(std::move(value));
        } catch (...) {
            failures.Add(std::current_exception());
        }
    }
    failures.RethrowIfAny();
    std::vector<T> results;
    results.reserve(values.size());
    for (std::optional<T>& value : values) {
        results.push_back(std::move(*value));
    }
    co_return results;
}

template <class... Rest>
requires(std::is_same_v<Rest, Task<>>&&...) Task<> WhenAll(Task<> first, Rest... rest) {
    return WhenAll(std::vector<Task<>>{std::move(first), std::move(rest)...});
}

// The results of tasks of different types, as a tuple in argument order.
template <class... T>
requires(sizeof...(T) >= 2 && (!std::is_void_v<T> && ...)) Task<std::tuple<T...>> WhenAll(Task<T>... tasks) {
    Task<> all = WhenAll(std::vector<Task<>>{Detail::AwaitQuietly(tasks)...});
    co_await all;
    Detail::FailureCollector failures;
    (failures.AddIfFailed(tasks.Exception()), ...);
    failures.RethrowIfAny();
    co_return std::tuple<T...>(tasks.Result()...);
}

} // namespace Platform

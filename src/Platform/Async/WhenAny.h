#pragma once

// Races several tasks. Any thread: the race completes where its winner does.
//
// The race completes when the first input completes, in any way, with that
// input's index; when several are already complete at the call, the
// earliest in argument order wins. The losers go on running. An empty list
// throws ArgumentException.

#include "Platform/Async/Task.h"
#include "Platform/Async/TaskCompletionSource.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

namespace Detail {

// Waits for one input and reports its index. The frame lives until that
// input completes, even after the race is decided.
template <class T> Task<> WatchForRace(Task<T> task, int index, TaskCompletionSource<int> winner) {
    try {
        co_await task;
    } catch (...) {
        // Only the order of completion matters here.
    }
    winner.TrySetResult(index);
}

template <class T> Task<int> FirstCompleted(const std::vector<Task<T>>& tasks) {
    if (tasks.empty()) {
        throw ArgumentException("At least one task is required.", "tasks");
    }
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        if (tasks[index].IsCompleted()) {
            return Task<int>::FromResult(static_cast<int>(index));
        }
    }
    TaskCompletionSource<int> winner;
    Task<int> race = winner.Task();
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        WatchForRace(tasks[index], static_cast<int>(index), winner);
    }
    return race;
}

template <class T> Task<std::pair<int, T>> WhenAnyWithValue(std::vector<Task<T>> tasks, Task<int> race) {
    int index = co_await race;
    // The winner's failure, if any, is rethrown here.
    T value = co_await tasks[static_cast<std::size_t>(index)];
    co_return std::pair<int, T>(index, std::move(value));
}

} // namespace Detail

// The index of the first task to complete (successfully or not).
inline Task<int> WhenAny(std::vector<Task<>> tasks) {
    return Detail::FirstCompleted(tasks);
}

// The index and value of the first task to complete; if that task failed,
// the race fails with its exception.
template <class T>
requires(!std::is_void_v<T>) Task<std::pair<int, T>> WhenAny(std::vector<Task<T>> tasks) {
    Task<int> race = Detail::FirstCompleted(tasks);
    return Detail::WhenAnyWithValue(std::move(tasks), std::move(race));
}

template <class... Rest>
requires(std::is_same_v<Rest, Task<>>&&...) Task<int> WhenAny(Task<> first, Rest... rest) {
    return WhenAny(std::vector<Task<>>{std::move(first), std::move(rest)...});
}

} // namespace Platform

#pragma once

// Declarations of the task library's types, for headers that only mention them.

namespace Platform {

template <class T> class Task;
template <class T> class TaskCompletionSource;
template <class T> class AsyncLazy;
class AsyncSemaphore;
class CancellationToken;
class CancellationTokenRegistration;
class CancellationTokenSource;
class PhaseSubscription;
class PlayerLoop;
class ThreadPool;
class Time;
enum class PlayerLoopPhase;
enum class DelayType;

} // namespace Platform

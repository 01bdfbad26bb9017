#pragma once

// A small machine with recording states for the tests: every execution,
// exit and request event lands in one journal, in order.

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Veltrane/State.h"
#include "Veltrane/StateMachine.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Companion::Veltrane::Tests {

class ITestMachine : public IStateMachine<ITestMachine> {};

class ApplicationUI final : public StateMachine<ITestMachine> {
public:
    using StateMachine::StateMachine;
    int DisposeCalls = 0;

protected:
    void OnDispose() override { ++DisposeCalls; }
};

using Journal = std::vector<std::string>;

// How a state's work ends.
enum class Work {
    Completes,
    // Waits frame after frame until its token is cancelled.
    UntilCancelled,
    // Waits for Release() or its token.
    UntilReleased,
    // Waits for Release() alone: a state that ignores its token.
    IgnoresToken,
    Throws,
};

class RecordingState : public State<ITestMachine, int> {
public:
    RecordingState(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    Work Mode = Work::Completes;
    bool ExitThrows = false;
    // Runs at the start of the work, with the payload.
    std::function<void(int)> OnExecute;
    int LastPayload = -1;

    void Release() { _gate.TrySetResult(); }

protected:
    Platform::Task<> ExecuteAsync(int payload, Platform::CancellationToken cancellationToken) override {
        LastPayload = payload;
        _journal.push_back(_name + "(" + std::to_string(payload) + ")");
        if (OnExecute) {
            OnExecute(payload);
        }
        if (Mode == Work::Throws) {
            throw std::runtime_error(_name + " failed");
        }
        if (Mode == Work::UntilReleased) {
            _gate = Platform::TaskCompletionSource<>();
            Platform::CancellationTokenRegistration registration =
                cancellationToken.Register([gate = _gate]() mutable { gate.TrySetCanceled(); });
            Platform::Task<> released = _gate.Task();
            co_await released;
        }
        if (Mode == Work::IgnoresToken) {
            _gate = Platform::TaskCompletionSource<>();
            Platform::Task<> released = _gate.Task();
            co_await released;
        }
        while (Mode == Work::UntilCancelled) {
            Platform::Task<> frame = Platform::NextFrame(cancellationToken);
            co_await frame;
        }
    }

    Platform::Task<> ExitAsync(Platform::CancellationToken) override {
        _journal.push_back(_name + " exit");
        if (ExitThrows) {
            return Platform::Task<>::FromException(
                std::make_exception_ptr(std::runtime_error(_name + " exit failed")));
        }
        return Platform::Task<>::CompletedTask();
    }

private:
    std::string _name;
    Journal& _journal;
    Platform::TaskCompletionSource<> _gate;
};

struct X : RecordingState {
    explicit X(Journal& journal) : RecordingState("X", journal) {}
};
struct Y : RecordingState {
    explicit Y(Journal& journal) : RecordingState("Y", journal) {}
};
struct Z : RecordingState {
    explicit Z(Journal& journal) : RecordingState("Z", journal) {}
};
struct S : RecordingState {
    explicit S(Journal& journal) : RecordingState("S", journal) {}
};

// A state without payload that keeps the default exit.
class Plain : public State<ITestMachine> {
public:
    explicit Plain(Journal& journal) : _journal(journal) {}
    int Runs = 0;

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken) override {
        ++Runs;
        _journal.push_back("Plain");
        return Platform::Task<>::CompletedTask();
    }

private:
    Journal& _journal;
};

// Never registered.
struct Missing : RecordingState {
    explicit Missing(Journal& journal) : RecordingState("Missing", journal) {}
};

// States by class, as a container scope would hold them.
class TableStateResolver final : public IStateResolver {
public:
    template <class T> void Add(std::shared_ptr<T> state) { _states[StateType::Of<T>()] = std::move(state); }
    // Answers requests for T with `state`, whatever its class.
    template <class T> void AddAs(std::shared_ptr<IExecutableState> state) {
        _states[StateType::Of<T>()] = std::move(state);
    }

    std::shared_ptr<IExecutableState> Resolve(const StateType& type) override {
        const auto found = _states.find(type);
        return found == _states.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<StateType, std::shared_ptr<IExecutableState>> _states;
};

} // namespace Companion::Veltrane::Tests

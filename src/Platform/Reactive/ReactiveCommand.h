#pragma once

// An action a view triggers and a model or presenter reacts to (a button's
// press): Execute publishes to the current subscribers, without replay.
// Main thread only.

#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"

#include <concepts>
#include <memory>

namespace Platform {

template <class T = Unit> class ReactiveCommand : public Observable<T> {
public:
    ReactiveCommand() : ReactiveCommand(std::make_shared<SubjectCore<T>>()) {}
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;
    ~ReactiveCommand() { Dispose(); }

    void Execute(const T& value) {
        // Held for the walk: a subscriber may destroy this command.
        auto core = _core;
        core->OnNext(value);
    }
    void Execute() requires std::same_as<T, Unit> { Execute(Unit{}); }

    // Completes the subscribers; later Executes are ignored.
    void Dispose() {
        auto core = _core;
        core->OnCompleted();
    }

private:
    explicit ReactiveCommand(std::shared_ptr<SubjectCore<T>> core)
        : Observable<T>(core), _core(std::move(core)) {}

    std::shared_ptr<SubjectCore<T>> _core;
};

} // namespace Platform

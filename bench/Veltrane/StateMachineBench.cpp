/*
 * Measures the cost of one state transition when no state ever waits: two states request each
 * other through a StateMachine until a shared countdown reaches zero. The resolver hands back the
 * same two state objects throughout, so no state is built during the chain. Both states reach the
 * machine and the counter through one Shared, which the benchmark must fill in before the first
 * request.
 */
#include "Platform/Async/PlayerLoop.h"
#include "Veltrane/State.h"
#include "Veltrane/StateMachine.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace Companion::Veltrane::Bench {

class IBenchMachine : public IStateMachine<IBenchMachine> {};

class BenchMachine final : public StateMachine<IBenchMachine> {
public:
    using StateMachine::StateMachine;
};

constexpr int Transitions = 1'000'000;

// Two trivial states that hand over to each other until the count runs out.
struct Ping;
struct Pong;

struct Shared {
    IBenchMachine* Machine = nullptr;
    int Remaining = 0;
};

template <class Next> class Hop : public State<IBenchMachine> {
public:
    explicit Hop(Shared& shared) : _shared(shared) {}

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken) override {
        // Counts this run before deciding whether to go on: from 1,000,000 the last request is
        // made at 1 remaining, and the run that reaches 0 requests nothing, which ends the chain.
        if (--_shared.Remaining > 0) {
            _shared.Machine->RequestTransition<Next>();
        }
        return Platform::Task<>::CompletedTask();
    }

private:
    Shared& _shared;
};

struct Ping : Hop<Pong> {
    using Hop::Hop;
};
struct Pong : Hop<Ping> {
    using Hop::Hop;
};

class PairResolver final : public IStateResolver {
public:
    explicit PairResolver(Shared& shared)
        : _ping(std::make_shared<Ping>(shared)), _pong(std::make_shared<Pong>(shared)) {}

    std::shared_ptr<IExecutableState> Resolve(const StateType& type) override {
        if (type == StateType::Of<Ping>()) {
            return _ping;
        }
        return type == StateType::Of<Pong>() ? _pong : nullptr;
    }

private:
    std::shared_ptr<Ping> _ping;
    std::shared_ptr<Pong> _pong;
};

void BackToBackTransitions(benchmark::State& state) {
    Platform::PlayerLoop loop;
    for (auto _ : state) {
        Shared shared;
        auto machine = std::make_shared<BenchMachine>(std::make_shared<PairResolver>(shared));
        // Set only now because the states need Shared before the machine exists. The pointer owns
        // nothing; Shared is declared before the machine and so outlives it.
        shared.Machine = machine.get();
        shared.Remaining = Transitions;
        machine->RequestTransition<Ping>();
        Platform::CancellationTokenSource stop;
        // Every transition completes synchronously, so the whole chain runs here.
        Platform::Task<> run = machine->ExecuteAsync(stop.Token());
        if (shared.Remaining != 0) {
            state.SkipWithError("the chain did not run to its end");
        }
        stop.Cancel();
        machine->Dispose();
        benchmark::DoNotOptimize(run);
    }
    // The inverted rate gives seconds per transition: an iteration of 100 ms over 1,000,000
    // transitions shows as 100 ns.
    state.counters["per_transition"] = benchmark::Counter(
        Transitions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BackToBackTransitions)->Unit(benchmark::kMillisecond);

} // namespace Companion::Veltrane::Bench

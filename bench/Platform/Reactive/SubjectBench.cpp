/*
 * Times the delivery of values through Subject and ReactiveProperty, and the cost of a
 * subscription itself. The delivery benchmarks attach their subscribers before the timed loop,
 * keep the returned handles until the end and push a rising counter. Their callbacks add to one
 * local sum, which is handed to DoNotOptimize so that the compiler cannot discard the work.
 */
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// One OnNext reaching `range(0)` subscribers; the per-subscriber figure is
// the time per iteration divided by that count (reported as a rate).
void SubjectOnNext(benchmark::State& state) {
    const auto subscribers = static_cast<int>(state.range(0));
    Platform::Subject<int> subject;
    // Declared after the subject, so the handles are destroyed before it.
    std::vector<Platform::Disposable> subscriptions;
    long long sum = 0;
    for (int index = 0; index < subscribers; ++index) {
        subscriptions.push_back(subject.Subscribe([&sum](int value) { sum += value; }));
    }
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(++value);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * subscribers);
}
BENCHMARK(SubjectOnNext)->Arg(1)->Arg(10)->Arg(100);

void SubjectOnNextThroughWhere(benchmark::State& state) {
    Platform::Subject<int> subject;
    std::vector<Platform::Disposable> subscriptions;
    long long sum = 0;
    for (int index = 0; index < 10; ++index) {
        // Each of the ten subscriptions has its own filter, so one value runs the predicate ten
        // times. Odd values stop there; even ones reach the sum.
        subscriptions.push_back(
            subject.Where([](int value) { return value % 2 == 0; }).Subscribe([&sum](int value) {
                sum += value;
            }));
    }
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(++value);
    }
    benchmark::DoNotOptimize(sum);
    // Counts filter passes, not deliveries: the value 1 counts as 10 items though it adds nothing
    // to the sum.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(SubjectOnNextThroughWhere);

void ReactivePropertySet(benchmark::State& state) {
    Platform::ReactiveProperty<int> property(0);
    std::vector<Platform::Disposable> subscriptions;
    long long sum = 0;
    for (int index = 0; index < 10; ++index) {
        subscriptions.push_back(property.Subscribe([&sum](int value) { sum += value; }));
    }
    int value = 0;
    for (auto _ : state) {
        // The property starts at 0 and the first set is 1, so each set is a real change of value.
        property.SetValue(++value);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(ReactivePropertySet);

void SubscribeAndDispose(benchmark::State& state) {
    Platform::Subject<int> subject;
    for (auto _ : state) {
        // The handle dies at the end of each pass, so the time covers its destruction as well as
        // the subscription.
        auto subscription = subject.Subscribe([](int) {});
        benchmark::DoNotOptimize(subscription);
    }
}
BENCHMARK(SubscribeAndDispose);

} // namespace

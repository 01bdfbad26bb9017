/*
 * Times small core helpers that run often: pooled strings and lists, event dispatch, type names,
 * and date parsing and formatting. Each benchmark prepares its input before the loop and hands the
 * result to DoNotOptimize, so the compiler can't drop the work.
 */
#include "Platform/Core/CollectionPool.h"
#include "Platform/Core/DateTime.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/StringBuilderPool.h"
#include "Platform/Core/TimeZoneInfo.h"
#include "Platform/Core/TypeName.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace Platform;

class Base {
public:
    // Makes the type polymorphic, so an object held as Base still carries its dynamic type, and
    // lets a unique_ptr to Base delete a Client.
    virtual ~Base() = default;
};
class Client : public Base {};

void StringBuilderPoolLine(benchmark::State& state) {
    StringBuilderPool pool;
    for (auto _ : state) {
        // The handle goes out of scope at the end of each pass, so taking and giving back are both
        // timed.
        PooledObject<std::string> builder = pool.GetPooled();
        builder->append("[Client]: ").append("Request failed");
        benchmark::DoNotOptimize(builder->data());
    }
}
BENCHMARK(StringBuilderPoolLine);

void ListPoolGetAndRelease(benchmark::State& state) {
    for (auto _ : state) {
        auto list = ListPool<int>::GetPooled();
        list->push_back(1);
        benchmark::DoNotOptimize(list->data());
    }
}
BENCHMARK(ListPoolGetAndRelease);

void EventInvoke(benchmark::State& state) {
    Event<int> event;
    long total = 0;
    // Holds the connections until after the last Invoke. With an argument of 8, one Invoke(1) adds
    // 8 to the total.
    std::vector<EventConnection> connections;
    for (int index = 0; index < state.range(0); ++index) {
        connections.push_back(event.Add([&total](int value) { total += value; }));
    }
    for (auto _ : state) {
        event.Invoke(1);
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(EventInvoke)->Arg(1)->Arg(8);

void TypeNameOfPolymorphic(benchmark::State& state) {
    const std::unique_ptr<Base> object = std::make_unique<Client>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TypeNameOf(*object));
    }
}
BENCHMARK(TypeNameOfPolymorphic);

void ParseIso8601(benchmark::State& state) {
    // A fixed zone of +02:00 keeps the result independent of the machine's settings. The second
    // text, 10:00 at +03:00, is 07:00 UTC and 09:00 in this zone.
    const ScopedLocalTimeZoneOverride zone(TimeZoneInfo::FixedOffset(TimeSpan(2, 0, 0)));
    const std::string text =
        state.range(0) == 0 ? "2024-03-05T10:00:00.123456Z" : "2024-03-05T10:00:00+03:00";
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateTime::TryParseIso8601(text));
    }
}
BENCHMARK(ParseIso8601)->Arg(0)->Arg(1);

void FormatShortDate(benchmark::State& state) {
    const DateTime value(2024, 3, 5, 10, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.ToString("dd/MM/yy"));
    }
}
BENCHMARK(FormatShortDate);

} // namespace

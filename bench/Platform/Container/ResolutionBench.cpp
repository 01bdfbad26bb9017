/*
 * Measures what a resolve from the container costs in three cases: a singleton from its own scope,
 * the same singleton through a child scope, and a transient object with three injected
 * dependencies. The benchmarks share one set of registrations, built afresh for each run. Each
 * resolves its service once before the timed loop and disposes of the scope after it.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Platform;

class ILogger {
public:
    virtual ~ILogger() = default;
};
class IPreferences {
public:
    virtual ~IPreferences() = default;
};
class IClient {
public:
    virtual ~IClient() = default;
};
class EngineLogger final : public ILogger {};
class StoredPreferences final : public IPreferences {};
class Client final : public IClient {};

class ChatPresenter {
public:
    using Inject = Dependencies<ILogger, IPreferences, IClient>;
    // The parameters stand in the same order as the types in the Inject list; change both
    // together.
    ChatPresenter(std::shared_ptr<ILogger> logger, std::shared_ptr<IPreferences> preferences,
                  std::shared_ptr<IClient> client)
        : _logger(std::move(logger)), _preferences(std::move(preferences)), _client(std::move(client)) {}

private:
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<IClient> _client;
};

// About as many registrations as the application-wide scope has.
std::shared_ptr<LifetimeScope> BuildScope() {
    ContainerBuilder builder;
    builder.Register<EngineLogger>(Lifetime::Singleton).AsSelf().As<ILogger>();
    builder.Register<StoredPreferences>(Lifetime::Singleton).As<IPreferences>();
    builder.Register<Client>(Lifetime::Singleton).AsSelf().As<IClient>();
    // Registered with neither As nor AsSelf, yet resolved below by its own type.
    builder.Register<ChatPresenter>(Lifetime::Transient);
    return builder.Build();
}

void ResolveSingleton(benchmark::State& state) {
    auto scope = BuildScope();
    // Keeps the singleton's first-use construction out of the timing, so the loop measures only
    // finding the existing instance.
    scope->Resolve<ILogger>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scope->Resolve<ILogger>());
    }
    scope->Dispose();
}
BENCHMARK(ResolveSingleton);

void ResolveSingletonFromChildScope(benchmark::State& state) {
    auto scope = BuildScope();
    auto child = scope->CreateChild(nullptr);
    scope->Resolve<ILogger>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(child->Resolve<ILogger>());
    }
    scope->Dispose();
}
BENCHMARK(ResolveSingletonFromChildScope);

void ResolveTransientWithThreeDependencies(benchmark::State& state) {
    auto scope = BuildScope();
    scope->Resolve<ChatPresenter>();
    for (auto _ : state) {
        // The presenter is built anew on each pass, while its three dependencies are singletons
        // that already exist.
        benchmark::DoNotOptimize(scope->Resolve<ChatPresenter>());
    }
    scope->Dispose();
}
BENCHMARK(ResolveTransientWithThreeDependencies);

} // namespace

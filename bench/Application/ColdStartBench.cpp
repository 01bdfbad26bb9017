/*
 * Times building the project scope from the shipped configuration and then driving the player loop
 * until the application's current request names AuthenticationState. An iteration makes its own
 * data folder, loop, scenes, catalogue and scope, so no object is carried over from the one
 * before. The persistent data path is set before the scope is built and reset after the scope and
 * its folder are gone.
 */
#include "Application/IApplication.h"
#include "Application/Impls/States/AuthenticationState.h"
#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Scopes/ApplicationScene.h"
#include "Scopes/ProjectScope.h"
#include "Veltrane/StateType.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

namespace Companion::Bench {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string; afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "companion-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// A first start on an empty data folder, headless: from nothing to the
// moment AuthenticationState has chosen the first screen.
void ColdStartToFirstScreenChoice(benchmark::State& state) {
    const std::filesystem::path shipped = std::filesystem::path(COMPANION_SOURCE_DIR) / "assets" / "config";
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = MakeTemporaryFolder();
        Platform::Storage::SetPersistentDataPath(folder);
        Platform::LogCapture quiet;
        state.ResumeTiming();
        {
            Platform::PlayerLoop loop;
            Platform::SceneManager scenes(loop);
            Platform::AssetCatalogue catalogue(shipped);
            ApplicationScene::Register(catalogue);
            auto assetSystem = std::make_shared<Platform::AssetSystem>(catalogue, scenes);
            ProjectScope project({std::make_shared<Platform::Storage::PlayerSettings>(folder),
                                  std::make_shared<Platform::Storage::ApplicationFocus>(), assetSystem},
                                 ProjectScope::LoadConfigObjects({shipped}));
            std::shared_ptr<Platform::LifetimeScope> scope = project.Build();
            auto application = scope->Resolve<IApplication>();
            // Reset per iteration, so the counter reported at the end is the last iteration's
            // frame count, not a sum.
            frames = 0;
            while (application->CurrentRequest()->GetStateType() !=
                   Veltrane::StateType::Of<AuthenticationState>()) {
                loop.RunFrame(1.0 / 60);
                if (++frames > 100) {
                    state.SkipWithError("AuthenticationState was not reached");
                    break;
                }
            }
            // Stopping the clock here leaves out both Dispose and the destructors at the end of
            // the block, which run before the folder is deleted.
            state.PauseTiming();
            scope->Dispose();
        }
        std::filesystem::remove_all(folder);
        Platform::Storage::SetPersistentDataPath({});
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = frames;
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MiB. It is the peak of the whole
    // process, including benchmarks run earlier.
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(ColdStartToFirstScreenChoice)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Companion::Bench

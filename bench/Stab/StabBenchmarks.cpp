#include "Common/Preferences/StoredPreferences.h"
#include "Db/ConfigurationLoader.h"
#include "Logger/EngineLogger.h"
#include "Platform/Media/AudioFileDecoder.h"
#include "Platform/Player/AudioMixer.h"
#include "Platform/Storage/ApplicationFocus.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Stab/TaskWindow/TaskModel.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Companion::ETaskStatus;
using Companion::TaskData;

// Adding one task to a stored list of 500 (Cyrillic and Latin names), the
// whole list serialised and handed to the real settings store. The added
// task is removed again outside the timing.
void AddTaskWithFiveHundredStored(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("companion-stab-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        auto settings = std::make_shared<Platform::Storage::PlayerSettings>(folder);
        auto focus = std::make_shared<Platform::Storage::ApplicationFocus>();
        auto preferences = std::make_shared<Companion::StoredPreferences>(settings, focus);
        Companion::TaskModel model(preferences, std::make_shared<Companion::EngineLogger>());
        for (int index = 0; index < 500; ++index) {
            model.AddTask(std::make_shared<TaskData>(
                TaskData{(index % 2 == 0 ? "Позвонить маме в пятницу " : "Renew the gym pass ") +
                             std::to_string(index),
                         static_cast<ETaskStatus>(1 + index % 3),
                         0,
                         {}}));
        }
        for (auto _ : state) {
            model.AddTask(std::make_shared<TaskData>(TaskData{"Полить цветы", ETaskStatus::Waiting, 0, {}}));
            state.PauseTiming();
            const auto& last = model.Tasks()[model.Tasks().Count() - 1];
            last->DeleteCallback(last->Id);
            state.ResumeTiming();
        }
        state.counters["stored bytes"] = static_cast<double>(preferences->GetString("Tasks").size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(AddTaskWithFiveHundredStored)->Unit(benchmark::kMicrosecond);

// Decoding a shipped twelve-second track and mixing all of it at the
// output rate, on one core; the counter is seconds of sound per second of
// CPU time (the target is 20).
void DecodeTrackIntoTheMixer(benchmark::State& state) {
    const auto music = Companion::ConfigurationLoader({COMPANION_SHIPPED_CONFIG}).LoadAll().Music->GetMusic();
    const std::filesystem::path path = music.at(0).Audio->Path();
    double seconds = 0;
    std::vector<float> output(Platform::AudioMixer::OutputSampleRate / 10 *
                              Platform::AudioMixer::OutputChannels);
    for (auto _ : state) {
        auto clip = std::make_shared<const Platform::AudioClip>(Platform::DecodeAudioFile(path));
        Platform::AudioMixer mixer;
        mixer.Play(clip);
        const int blocks = static_cast<int>(clip->LengthSeconds() * 10) + 1;
        for (int block = 0; block < blocks; ++block) {
            mixer.Mix(output);
        }
        benchmark::DoNotOptimize(output.data());
        seconds += clip->LengthSeconds();
    }
    state.counters["x real time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeTrackIntoTheMixer)->Unit(benchmark::kMillisecond);

} // namespace

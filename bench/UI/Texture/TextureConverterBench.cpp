// The converter's promise: with 50 requests of 512 x 512 pictures queued,
// no frame takes longer than one bare decode of such a picture plus 1 ms.

#include "Images/ImageDecoder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "UI/Texture/ConvertTextureExtensions.h"
#include "UI/Texture/IntervalTextureConverter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr int Side = 512;
constexpr int Requests = 50;

// A photograph-like PNG: smooth colour fields with a little grain.
std::vector<std::uint8_t> PicturePng() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Side) * Side * 4);
    unsigned noise = 12345;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            noise = noise * 1103515245U + 12345U;
            const int grain = static_cast<int>((noise >> 16) & 7) - 4;
            const double wave = std::sin(x / 37.0) * std::cos(y / 23.0);
            std::uint8_t* pixel =
                &pixels[(static_cast<std::size_t>(y) * Side + static_cast<std::size_t>(x)) * 4];
            pixel[0] = static_cast<std::uint8_t>(std::clamp(x / 2 + grain, 0, 255));
            pixel[1] =
                static_cast<std::uint8_t>(std::clamp(static_cast<int>(128 + wave * 100) + grain, 0, 255));
            pixel[2] = static_cast<std::uint8_t>(std::clamp(y / 2 - grain, 0, 255));
            pixel[3] = 255;
        }
    }
    return Companion::ImageDecoder::EncodePng(Companion::ImageInfo(Side, Side, std::move(pixels)));
}

// The calling thread's own CPU time in milliseconds: on a shared machine a
// frame's wall time also counts the moments the thread was not running.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One decode into a texture, as a plain call would do it in one frame.
void BM_BareDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> png = PicturePng();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Companion::ConvertTextureExtensions::CreateTextureFromBytes(png, false));
    }
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Frames at 60 Hz until all 50 queued requests are done, against 50 bare
// decodes on the same thread, all timed in thread CPU time. Both sides keep
// their textures (fresh memory costs the same on both). The iteration time
// is the longest frame.
void BM_LongestFrameWithFiftyQueued(benchmark::State& state) {
    const std::vector<std::uint8_t> png = PicturePng();
    std::vector<double> bare;
    std::vector<double> ticks;
    double between = 0;
    for (auto _ : state) {
        {
            std::vector<std::shared_ptr<Platform::Texture2D>> kept;
            for (int sample = 0; sample < Requests; ++sample) {
                const double start = ThreadMilliseconds();
                kept.push_back(Companion::ConvertTextureExtensions::CreateTextureFromBytes(png, false));
                bare.push_back(ThreadMilliseconds() - start);
            }
        }
        Platform::PlayerLoop loop;
        Companion::IntervalTextureConverter converter(std::make_shared<Companion::EngineLogger>());
        converter.Initialize();
        std::vector<Platform::Task<std::shared_ptr<Platform::Texture2D>>> tasks;
        for (int index = 0; index < Requests; ++index) {
            tasks.push_back(converter.CreateTextureFromMemoryAsync(png));
        }
        double longest = 0;
        for (int frame = 1; !tasks.back().IsCompleted(); ++frame) {
            const double start = ThreadMilliseconds();
            loop.RunFrame(1.0 / 60);
            const double took = ThreadMilliseconds() - start;
            longest = std::max(longest, took);
            if (frame % 30 == 0) {
                ticks.push_back(took);
            } else {
                between = std::max(between, took);
            }
        }
        state.SetIterationTime(longest / 1000.0);
        converter.Dispose();
    }
    state.counters["bare_median_ms"] = Median(bare);
    state.counters["bare_longest_ms"] = *std::max_element(bare.begin(), bare.end());
    state.counters["tick_median_ms"] = Median(ticks);
    state.counters["tick_longest_ms"] = *std::max_element(ticks.begin(), ticks.end());
    state.counters["between_ticks_longest_ms"] = between;
}
BENCHMARK(BM_LongestFrameWithFiftyQueued)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

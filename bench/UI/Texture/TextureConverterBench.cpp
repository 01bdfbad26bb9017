// The converter's promise: with 50 requests of 512 x 512 pictures queued,
// no frame takes longer than one bare decode of such a picture plus 1 ms.

#include "Images/ImageDecoder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "UI/Texture/ConvertTextureExtensions.h"
#include "UI/Texture/IntervalTextureConverter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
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

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// One decode into a texture, as a plain call would do it in one frame.
void BM_BareDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> png = PicturePng();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Companion::ConvertTextureExtensions::CreateTextureFromBytes(png, false));
    }
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond);

// Frames at 60 Hz until all 50 queued requests are done; the time reported
// is the longest frame, beside the bare decode measured in the same run.
void BM_LongestFrameWithFiftyQueued(benchmark::State& state) {
    const std::vector<std::uint8_t> png = PicturePng();
    double bare = 1e9;
    for (int sample = 0; sample < 5; ++sample) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Companion::ConvertTextureExtensions::CreateTextureFromBytes(png, false));
        bare = std::min(bare, Milliseconds(std::chrono::steady_clock::now() - start));
    }
    double longest = 0;
    double longestIdle = 0;
    for (auto _ : state) {
        Platform::PlayerLoop loop;
        Companion::IntervalTextureConverter converter(std::make_shared<Companion::EngineLogger>());
        converter.Initialize();
        std::vector<Platform::Task<std::shared_ptr<Platform::Texture2D>>> tasks;
        for (int index = 0; index < Requests; ++index) {
            tasks.push_back(converter.CreateTextureFromMemoryAsync(png));
        }
        double run = 0;
        for (int frame = 1; !tasks.back().IsCompleted(); ++frame) {
            const auto start = std::chrono::steady_clock::now();
            loop.RunFrame(1.0 / 60);
            const double took = Milliseconds(std::chrono::steady_clock::now() - start);
            run = std::max(run, took);
            if (frame % 30 != 0) {
                longestIdle = std::max(longestIdle, took);
            }
        }
        longest = std::max(longest, run);
        state.SetIterationTime(run / 1000.0);
        converter.Dispose();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["between_ticks_ms"] = longestIdle;
    state.counters["bare_decode_ms"] = bare;
    state.counters["budget_ms"] = bare + 1.0;
}
BENCHMARK(BM_LongestFrameWithFiftyQueued)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

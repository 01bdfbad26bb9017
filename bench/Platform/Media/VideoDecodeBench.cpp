/*
 * Measures how fast a video file can be decoded and its pictures put into a texture. A synthetic
 * clip is encoded on first use and its path kept for the rest of the process. Each iteration then
 * opens the clip with a new decoder and reads it to the end, so opening the file is part of the
 * measured time.
 */
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Media/VideoDecoder.h"
#include "Platform/Media/VideoWriter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Rate = 30;
constexpr int Frames = 60;

// A moving gradient with a tone: a clip of two seconds at 720p.
const std::filesystem::path& Clip() {
    // The static's initialiser runs once, so repeated runs of the benchmark function don't encode
    // the clip again.
    static const std::filesystem::path path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "platform_media_bench_720p.mp4";
        Platform::VideoWriterOptions options;
        options.Width = Width;
        options.Height = Height;
        options.FramesPerSecond = Rate;
        options.FrameCount = Frames;
        options.ToneFrequency = 440;
        options.BitRate = 4'000'000;
        Platform::VideoWriter::Write(file, options, [](int frame, std::span<Platform::Color32> pixels) {
            for (int y = 0; y < Height; ++y) {
                for (int x = 0; x < Width; ++x) {
                    // Pixels are stored row by row, and the casts wrap at 256: x = 250, y = 10 in
                    // frame 3 gives red 259 - 256 = 3, green 13 and blue 240 + 3 = 243.
                    pixels[static_cast<std::size_t>(y * Width + x)] = {
                        static_cast<std::uint8_t>(x + frame * 3), static_cast<std::uint8_t>(y + frame),
                        static_cast<std::uint8_t>((x ^ y) + frame), 255};
                }
            }
        });
        return file;
    }();
    return path;
}

// The whole clip decoded (sound included) and uploaded into a texture, as
// the media player does while playing. Counter "realtime" is seconds of
// video per second of decoding: at least 2 is required.
void DecodeIntoTexture(benchmark::State& state) {
    // Fetched before the loop, which keeps the encoding out of the timing.
    const std::filesystem::path& clip = Clip();
    auto texture = Platform::Texture2D::Create(Width, Height);
    std::size_t samples = 0;
    for (auto _ : state) {
        Platform::VideoDecoder decoder(clip);
        decoder.SetAudioHandler([&](std::span<const float> sound) { samples += sound.size(); });
        Platform::VideoFrame frame;
        int pictures = 0;
        while (decoder.ReadFrame(frame)) {
            texture->SetPixels(frame.Pixels);
            texture->Apply(false);
            ++pictures;
        }
        benchmark::DoNotOptimize(pictures);
    }
    benchmark::DoNotOptimize(samples);
    // One iteration covers 60 / 30 = 2 s of video, so decoding it in 0.5 s reports 4. The cast
    // keeps the fraction if the constants stop dividing evenly.
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(Frames) / Rate * state.iterations(),
                                                    benchmark::Counter::kIsRate);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(Frames) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeIntoTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

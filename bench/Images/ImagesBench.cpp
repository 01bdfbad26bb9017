// The candidate codecs side by side on a 512 x 512 picture, the disk
// cache's hit against a bare decode, and many loads of one address.

#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/IHttpClient.h"
#include "TextureProvider/TextureProvider.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>
#if COMPANION_BENCH_LIBJPEG
#include <cstdio>
#include <jpeglib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Companion::ImageInfo;

// Times image work on one generated picture with this many pixels a side and four bytes a pixel,
// 512 * 512 * 4 = 1048576 bytes raw. The pixels and the encoded files made from them are built on
// first use and then shared read-only, so the codecs compared start from the same source. The
// codec benchmarks call a library or ImageDecoder directly. The asynchronous ones own a PlayerLoop
// and drive it through SleepingWait, and those with a cache also point the persistent data path at
// a ScratchFolder and reset it at the end.
constexpr int Side = 512;

// A photograph-like picture: smooth colour fields with a little grain.
std::vector<std::uint8_t> PicturePixels() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Side) * Side * 4);
    // The fixed seed gives the same picture on each run, so encoded sizes and timings can be
    // compared between runs.
    unsigned noise = 12345;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // A linear congruential step that relies on unsigned wrap-around. The first step gives
            // 3554416254, whose bits 16 to 18 hold 4, so the first pixel has grain 4 - 4 = 0 and
            // comes out as 0, 128, 0, 255.
            noise = noise * 1103515245U + 12345U;
            // Takes three of the higher bits, since the low bits of such a generator repeat after
            // short periods. The result runs from -4 to 3.
            const int grain = static_cast<int>((noise >> 16) & 7) - 4;
            const double wave = std::sin(x / 37.0) * std::cos(y / 23.0);
            std::uint8_t* pixel =
                &pixels[(static_cast<std::size_t>(y) * Side + static_cast<std::size_t>(x)) * 4];
            // Halving maps 0..511 onto 0..255, and the grain can push that to -4 or 258. Without
            // the clamp the cast to a byte would wrap, turning a bright edge dark.
            pixel[0] = static_cast<std::uint8_t>(std::clamp(x / 2 + grain, 0, 255));
            pixel[1] =
                static_cast<std::uint8_t>(std::clamp(static_cast<int>(128 + 100 * wave) + grain, 0, 255));
            pixel[2] = static_cast<std::uint8_t>(std::clamp(y / 2 + grain, 0, 255));
            pixel[3] = 255;
        }
    }
    return pixels;
}

// Write callback for stb, which may hand over a file in several pieces. Each piece is added to the
// std::string passed as context, so that string has to start empty.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

const std::vector<std::uint8_t>& Pixels() {
    static const std::vector<std::uint8_t> pixels = PicturePixels();
    return pixels;
}

// Encoded by the program's own EncodePng and kept as a string, which the stream in DecodePngAsync
// and the raw pointers elsewhere can both use. The static lives to the end of the process, so
// pointers into it stay valid.
const std::string& PngFile() {
    static const std::string png = [] {
        std::vector<std::uint8_t> encoded =
            Companion::ImageDecoder::EncodePng(ImageInfo(Side, Side, Pixels()));
        return std::string(encoded.begin(), encoded.end());
    }();
    return png;
}

const std::string& JpegFile() {
    static const std::string jpeg = [] {
        std::string encoded;
        // The 4 is the number of components in the source; JPEG has no alpha, so the writer
        // ignores the fourth. The 90 is the quality out of 100.
        stbi_write_jpg_to_func(&Append, &encoded, Side, Side, 4, Pixels().data(), 90);
        return encoded;
    }();
    return jpeg;
}

// Only changes the pointer's type; the bytes still belong to `text`, so the string must outlive
// the use of the result.
const auto* Bytes(const std::string& text) {
    return reinterpret_cast<const stbi_uc*>(text.data());
}

void DecodePngWithStb(benchmark::State& state) {
    for (auto _ : state) {
        int width = 0;
        int height = 0;
        int channels = 0;
        // The last argument asks for four channels whatever the file holds, so the output has the
        // same layout as the source pixels.
        stbi_uc* pixels = stbi_load_from_memory(Bytes(PngFile()), static_cast<int>(PngFile().size()), &width,
                                                &height, &channels, 4);
        benchmark::DoNotOptimize(pixels);
        // stb allocates the output on each call, so it is freed within the iteration, and both
        // costs are part of the time.
        stbi_image_free(pixels);
    }
}
BENCHMARK(DecodePngWithStb)->Unit(benchmark::kMillisecond);

void DecodePngWithLibpng(benchmark::State& state) {
    for (auto _ : state) {
        ImageInfo image = Companion::ImageDecoder::Decode(
            {reinterpret_cast<const std::uint8_t*>(PngFile().data()), PngFile().size()});
        benchmark::DoNotOptimize(image.Data().data());
    }
}
BENCHMARK(DecodePngWithLibpng)->Unit(benchmark::kMillisecond);

// The same picture as libpng's speed flag writes it (no filters, level 3).
const std::string& FastPngFile() {
    static const std::string png = [] {
        png_image image{};
        // libpng's simplified API checks the version, and the rest of the structure has to start
        // zeroed, hence the `{}` above.
        image.version = PNG_IMAGE_VERSION;
        image.width = Side;
        image.height = Side;
        image.format = PNG_FORMAT_RGBA;
        image.flags = PNG_IMAGE_FLAG_FAST;
        // An upper bound worked out from width, height and format, so those fields must be set
        // first.
        png_alloc_size_t capacity = PNG_IMAGE_PNG_SIZE_MAX(image);
        std::string encoded(capacity, '\0');
        // `capacity` goes in as the buffer's size and comes back as the number of bytes written.
        // The first 0 means no conversion to 8 bits, the second lets libpng work out a tightly
        // packed row stride.
        png_image_write_to_memory(&image, encoded.data(), &capacity, 0, Pixels().data(), 0, nullptr);
        png_image_free(&image);
        // Cuts off the unused tail of the worst-case buffer, so the string's size is the file's
        // size.
        encoded.resize(capacity);
        return encoded;
    }();
    return png;
}

void DecodeFastPngWithLibpng(benchmark::State& state) {
    for (auto _ : state) {
        ImageInfo image = Companion::ImageDecoder::Decode(
            {reinterpret_cast<const std::uint8_t*>(FastPngFile().data()), FastPngFile().size()});
        benchmark::DoNotOptimize(image.Data().data());
    }
}
BENCHMARK(DecodeFastPngWithLibpng)->Unit(benchmark::kMillisecond);

void DecodeJpegWithStb(benchmark::State& state) {
    for (auto _ : state) {
        // Goes through ImageDecoder::Decode, as the libpng benchmarks do, while DecodePngWithStb
        // calls stb itself.
        ImageInfo image = Companion::ImageDecoder::Decode(
            {reinterpret_cast<const std::uint8_t*>(JpegFile().data()), JpegFile().size()});
        benchmark::DoNotOptimize(image.Data().data());
    }
}
BENCHMARK(DecodeJpegWithStb)->Unit(benchmark::kMillisecond);

#if COMPANION_BENCH_LIBJPEG
void DecodeJpegWithLibjpegTurbo(benchmark::State& state) {
    // Allocated once and reused, so this benchmark's time has no output allocation in it.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Side) * Side * 4);
    for (auto _ : state) {
        jpeg_decompress_struct decompress{};
        jpeg_error_mgr errors{};
        // The error manager must be in place before jpeg_create_decompress, which may already
        // report through it. The standard one ends the process on a fatal error.
        decompress.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decompress);
        jpeg_mem_src(&decompress, Bytes(JpegFile()), static_cast<unsigned long>(JpegFile().size()));
        jpeg_read_header(&decompress, TRUE);
        // jpeg_read_header sets the default output colour space, so this override has to come
        // after it and before jpeg_start_decompress. JCS_EXT_RGBA is a libjpeg-turbo extension
        // that writes four bytes a pixel, as `pixels` expects.
        decompress.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&decompress);
        while (decompress.output_scanline < decompress.output_height) {
            // Rows are 512 * 4 = 2048 bytes apart, so scanline 3 starts at byte 6144.
            // jpeg_read_scanlines advances output_scanline, which is what ends the loop.
            JSAMPROW row = &pixels[static_cast<std::size_t>(decompress.output_scanline) * Side * 4];
            jpeg_read_scanlines(&decompress, &row, 1);
        }
        jpeg_finish_decompress(&decompress);
        jpeg_destroy_decompress(&decompress);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(DecodeJpegWithLibjpegTurbo)->Unit(benchmark::kMillisecond);
#endif

void EncodePngWithStb(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        std::string encoded;
        // The last argument is the row stride in bytes, 2048 for tightly packed rows.
        stbi_write_png_to_func(&Append, &encoded, Side, Side, 4, Pixels().data(), Side * 4);
        size = encoded.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(EncodePngWithStb)->Unit(benchmark::kMillisecond);

void EncodePngWithLibpng(benchmark::State& state) {
    // Built outside the loop, so only the encoding is timed.
    const ImageInfo image(Side, Side, Pixels());
    std::size_t size = 0;
    for (auto _ : state) {
        size = Companion::ImageDecoder::EncodePng(image).size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(EncodePngWithLibpng)->Unit(benchmark::kMillisecond);

// libpng's simplified writer with its speed flag: no row filters, zlib level 3.
void EncodePngWithLibpngFast(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = Side;
        image.height = Side;
        image.format = PNG_FORMAT_RGBA;
        image.flags = PNG_IMAGE_FLAG_FAST;
        png_alloc_size_t capacity = PNG_IMAGE_PNG_SIZE_MAX(image);
        std::vector<std::uint8_t> encoded(capacity);
        png_image_write_to_memory(&image, encoded.data(), &capacity, 0, Pixels().data(), 0, nullptr);
        png_image_free(&image);
        // After the write `capacity` holds the encoded length, while encoded.size() is still the
        // worst-case bound.
        size = capacity;
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(EncodePngWithLibpngFast)->Unit(benchmark::kMillisecond);

// A folder of its own under the system's temporary directory.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable buffer of its own. `_path` copies the name before `pattern` goes away.
        std::string pattern = (std::filesystem::temp_directory_path() / "companion-bench-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    // Deletes the folder with all its contents, so objects that keep files there should be
    // declared after it and so be destroyed first.
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Runs frames until `task` ends, sleeping between them while nothing is
// posted, as the player does: a loop spinning on the main thread would take
// the core the pool's worker needs on a loaded machine.
class SleepingWait {
public:
    explicit SleepingWait(Platform::PlayerLoop& loop) : _loop(loop) {
        // The handler captures `this`, which is why the class can't be copied and why the
        // destructor takes the handler away again.
        _loop.SetWakeHandler([this] {
            {
                // The flag changes under the mutex so that a wake can't slip in between the
                // waiter's check of it and its going to sleep.
                std::lock_guard lock(_mutex);
                _woken = true;
            }
            _wake.notify_one();
        });
    }
    ~SleepingWait() { _loop.SetWakeHandler({}); }
    SleepingWait(const SleepingWait&) = delete;
    SleepingWait& operator=(const SleepingWait&) = delete;

    // Runs a frame, returns if the task has ended, and otherwise sleeps until woken. There is no
    // overall time limit, so a task that never ends keeps this running for ever.
    template <class T> T operator()(const Platform::Task<T>& task) {
        // Awaited, the task posts its end to the loop, which wakes it.
        const Platform::Task<T> relay = Relay(task);
        while (true) {
            _loop.RunFrame(0);
            if (relay.IsCompleted()) {
                return relay.Result();
            }
            // Switched on before the idle check, so that a post arriving after the check still
            // sets `_woken` and the wait returns at once.
            _loop.SetWakeOnPost(true);
            if (_loop.IdleSeconds() > 0) {
                std::unique_lock lock(_mutex);
                // The 50 ms limit means a wake that never comes delays the next frame but doesn't
                // stop the loop.
                _wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return _woken; });
                _woken = false;
            }
            _loop.SetWakeOnPost(false);
        }
    }

private:
    // Takes the task by value, so the coroutine's frame holds its own handle while it is
    // suspended.
    template <class T> static Platform::Task<T> Relay(Platform::Task<T> task) { co_return co_await task; }

    Platform::PlayerLoop& _loop;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _woken = false;
};

// The decoder's asynchronous form on a picture in memory: the pool's
// round trip on top of the decode.
void DecodePngAsync(benchmark::State& state) {
    Platform::PlayerLoop loop;
    SleepingWait wait(loop);
    Companion::ImageDecoder decoder;
    for (auto _ : state) {
        // A new stream for each iteration, since a decode consumes it. DecodeAsync gets only a
        // pointer, so the stream has to live until `wait` returns.
        std::istringstream stream(PngFile());
        Platform::Task<ImageInfo> decode = decoder.DecodeAsync(&stream);
        benchmark::DoNotOptimize(wait(decode).Data().data());
    }
}
// Real time is reported because the decode runs on a pool thread, which the main thread's CPU time
// would leave out.
BENCHMARK(DecodePngAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU time of every thread of the process: the decode's work wherever it
// runs, without the time a loaded machine keeps a woken thread waiting.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A hit of the disk cache in the persistent data folder (the system's
// temporary folder, on this machine's disk), from the call to the pixels
// on the main thread, against the bare decode: ImageDecoder::Decode of the
// same PNG's bytes already in memory, on the main thread, with no file, no
// index and no thread. Each iteration times one of each in wall time, so
// both see the same machine load; the iteration time is the hit's,
// "ratio" is hit over bare decode, "cpu_ratio" the same in CPU time.
void ImageCacheHit(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Platform::PlayerLoop loop;
    SleepingWait wait(loop);
    // Declared before `sql` and `cache`, so it is destroyed after them and the folder goes last.
    ScratchFolder folder;
    Platform::Storage::SetPersistentDataPath(folder.Path());
    auto logger = std::make_shared<Companion::EngineLogger>();
    auto decoder = std::make_shared<Companion::ImageDecoder>();
    auto sql = std::make_shared<Companion::SqlService>(folder.Path());
    Companion::ImageCache cache(sql, decoder, logger);
    cache.Initialize();
    // Supplies the picture when the cache has no entry. It should run for the first request only;
    // if it ran inside the loop, the time would no longer be that of a hit.
    const auto produce = [](const int&, Platform::CancellationToken) {
        return Platform::Task<ImageInfo>::FromResult(ImageInfo(Side, Side, Pixels()));
    };
    const std::string key = "https://images.example/picture.png";
    // Fills the cache and waits for it, so the file read next exists and the requests in the loop
    // find an entry.
    wait(cache.GetAsync(key, 0, produce));
    // Reads back the file the cache wrote, so the bare decode works on the very bytes a hit reads.
    std::ifstream file(cache.RootDirectory() / cache.Hash(key), std::ios::binary);
    const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(file)), {});

    std::chrono::duration<double> bareTotal{0};
    std::chrono::duration<double> hitTotal{0};
    double bareCpu = 0;
    double hitCpu = 0;
    for (auto _ : state) {
        const double bareCpuStart = ProcessCpuSeconds();
        const Clock::time_point bareStart = Clock::now();
        ImageInfo bare = Companion::ImageDecoder::Decode(stored);
        // One reading closes the bare decode and opens the hit, so no wall time falls between the
        // two.
        const Clock::time_point hitStart = Clock::now();
        const double hitCpuStart = ProcessCpuSeconds();
        Platform::Task<ImageInfo> hit = cache.GetAsync(key, 0, produce);
        ImageInfo image = wait(hit);
        const Clock::time_point hitEnd = Clock::now();
        const double hitCpuEnd = ProcessCpuSeconds();
        benchmark::DoNotOptimize(bare.Data().data());
        benchmark::DoNotOptimize(image.Data().data());
        bareTotal += hitStart - bareStart;
        hitTotal += hitEnd - hitStart;
        bareCpu += hitCpuStart - bareCpuStart;
        hitCpu += hitCpuEnd - hitCpuStart;
        // With UseManualTime only this value counts as the iteration's time, which keeps the bare
        // decode out of it.
        state.SetIterationTime(std::chrono::duration<double>(hitEnd - hitStart).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareTotal.count() * 1000 / iterations;
    // A ratio of totals, not a mean of ratios: 0.3 s of hits over 0.2 s of bare decodes gives 1.5,
    // and one slow iteration weighs only by its length.
    state.counters["ratio"] = hitTotal.count() / bareTotal.count();
    state.counters["cpu_ratio"] = hitCpu / bareCpu;
    Platform::Storage::SetPersistentDataPath({});
}
BENCHMARK(ImageCacheHit)->UseManualTime()->Unit(benchmark::kMillisecond);

// Answers every request with the PNG one frame later and counts them.
class CountingHttpClient : public Companion::IHttpClient {
public:
    int sends = 0;

    Platform::Task<Companion::HttpResponse>
    SendAsync(Companion::HttpRequest, Platform::CancellationToken cancellationToken) override {
        ++sends;
        return Answer(std::move(cancellationToken));
    }
    Platform::Task<Companion::HttpResponse>
    DownloadAsync(Companion::HttpRequest, std::ostream*,
                  std::function<void(const Companion::DownloadReport&)>,
                  Platform::CancellationToken) override {
        throw Platform::NotSupportedException();
    }

private:
    static Platform::Task<Companion::HttpResponse> Answer(Platform::CancellationToken) {
        Platform::TaskCompletionSource<Companion::HttpResponse> completion;
        // The answer is posted to the loop instead of set at once, so requests stay in flight
        // until a frame runs. The lambda's copy of `completion` shares its state with the task
        // returned below.
        Platform::PlayerLoop::Current().Post([completion]() mutable {
            const std::string& png = PngFile();
            completion.TrySetResult(Companion::HttpResponse(
                200, std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), std::nullopt,
                std::nullopt));
        });
        return completion.Task();
    }
};

void HundredLoadsOfOneAddress(benchmark::State& state) {
    Platform::PlayerLoop loop;
    SleepingWait wait(loop);
    ScratchFolder folder;
    Platform::Storage::SetPersistentDataPath(folder.Path());
    auto logger = std::make_shared<Companion::EngineLogger>();
    auto decoder = std::make_shared<Companion::ImageDecoder>();
    auto sql = std::make_shared<Companion::SqlService>(folder.Path());
    auto pool = std::make_shared<Companion::HttpRequestBuilderPool>();
    int downloads = 0;
    int round = 0;
    for (auto _ : state) {
        // A new client and a new cache each round, so `sends` starts at zero. The database and the
        // folder are kept, which is why each round also needs a new address: 0.png, then 1.png.
        auto http = std::make_shared<CountingHttpClient>();
        auto cache = std::make_shared<Companion::ImageCache>(sql, decoder, logger);
        cache->Initialize();
        Companion::TextureProvider provider(http, pool, decoder, cache);
        const Platform::Uri url("https://images.example/" + std::to_string(round++) + ".png");
        std::vector<Platform::Task<Platform::TextureHandle>> loads;
        // All hundred loads start before a frame runs, so the first download can't have been
        // answered yet and the later callers must join it.
        for (int caller = 0; caller < 100; ++caller) {
            loads.push_back(provider.LoadTextureAsync(std::optional<Platform::Uri>(url)));
        }
        for (const auto& load : loads) {
            benchmark::DoNotOptimize(wait(load).Get());
        }
        // Copied out because the client ends with the iteration, and read only after all the loads
        // have finished.
        downloads = http->sends;
        if (downloads != 1) {
            state.SkipWithError("more than one download for one address");
        }
    }
    state.counters["downloads"] = downloads;
    Platform::Storage::SetPersistentDataPath({});
}
BENCHMARK(HundredLoadsOfOneAddress)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

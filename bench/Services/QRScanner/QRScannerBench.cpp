// One scan attempt on a 1280 × 720 camera frame holding a QR code, against
// zxing-cpp reading the same picture from a ready luminance buffer with the
// scanner's own hints; the luminance conversion alone.

#include "Db/ScanParameters/Impl/ScanParameters.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceCapture.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Services/QRScanner/PixelLuminanceSource.h"
#include "Services/QRScanner/QRCodeReader.h"
#include "Services/QRScanner/QRScannerService.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int FrameWidth = 1280;
constexpr int FrameHeight = 720;

struct PictureDeleter {
    void operator()(AVFrame* picture) const { av_frame_free(&picture); }
};
using Picture = std::unique_ptr<AVFrame, PictureDeleter>;

Picture AllocatePicture(AVPixelFormat format) {
    Picture picture(av_frame_alloc());
    picture->format = format;
    picture->width = FrameWidth;
    picture->height = FrameHeight;
    if (av_frame_get_buffer(picture.get(), 0) != 0) {
        return nullptr;
    }
    return picture;
}

// What a webcam delivers: a grey scene with a QR code of about a third of
// the picture's height, in YUYV 4:2:2, rows top first.
Picture CameraPicture() {
    Picture rgba = AllocatePicture(AV_PIX_FMT_RGBA);
    Picture yuyv = AllocatePicture(AV_PIX_FMT_YUYV422);
    if (!rgba || !yuyv) {
        return nullptr;
    }
    const ZXing::BitMatrix code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                      .setMargin(4)
                                      .encode("vr-access-7f3c9a1e5b0d44c2a8e6", 260, 260);
    const int left = 500;
    const int top = 230;
    for (int y = 0; y < FrameHeight; ++y) {
        std::uint8_t* row = rgba->data[0] + static_cast<std::ptrdiff_t>(y) * rgba->linesize[0];
        for (int x = 0; x < FrameWidth; ++x) {
            const bool inCode = x >= left && x < left + code.width() && y >= top && y < top + code.height();
            const std::uint8_t grey = !inCode ? 196 : code.get(x - left, y - top) ? 24 : 250;
            std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
            pixel[0] = grey;
            pixel[1] = grey;
            pixel[2] = grey;
            pixel[3] = 255;
        }
    }
    SwsContext* scale = sws_getContext(FrameWidth, FrameHeight, AV_PIX_FMT_RGBA, FrameWidth, FrameHeight,
                                       AV_PIX_FMT_YUYV422, SWS_BILINEAR, nullptr, nullptr, nullptr);
    const int converted =
        sws_scale(scale, rgba->data, rgba->linesize, 0, FrameHeight, yuyv->data, yuyv->linesize);
    sws_freeContext(scale);
    return converted == FrameHeight ? std::move(yuyv) : nullptr;
}

std::shared_ptr<Companion::ScanParameters> MakeScanParameters() {
    auto parameters = std::make_shared<Companion::ScanParameters>();
    parameters->SetMaxCameraResolution({FrameWidth, FrameHeight});
    return parameters;
}

// A playing camera as the app sees it. Each iteration the camera's picture
// is converted into a frame as the capture thread does it (with its
// luminance when the argument is 1, as the scanner asks of a capture
// camera; without, as from a camera that cannot make it), one loop frame
// takes it, one scan attempt runs, and then zxing-cpp alone reads the same
// frame's luminance from a ready buffer with the scanner's own hints, so
// both decode the same image under the same machine load. The iteration
// time is the attempt's; "ratio" is attempt over zxing-cpp; "capture_ms"
// is the capture thread's conversion, off the main thread.
void ScanAttemptVersusReadBarcode(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool luminanceAtCapture = state.range(0) != 0;
    const Picture picture = CameraPicture();
    if (!picture) {
        state.SkipWithError("cannot make the camera picture");
        return;
    }
    Platform::CaptureFrameConverter converter;
    const std::shared_ptr<const Platform::CameraFrame> first = converter.Convert(*picture, true);

    Platform::PlayerLoop loop;
    Platform::CameraDevices::ClearSources();
    auto camera = std::make_shared<Platform::CameraSourceSynthetic>(Platform::CameraDevice{
        "back", false, std::vector<Platform::CameraResolution>{{FrameWidth, FrameHeight}}});
    camera->PushFrame(first);
    Platform::CameraDevices::AddSource(camera);
    auto logger = std::make_shared<Companion::EngineLogger>();
    logger->SetLogLevel(Companion::LogLevel::Fatal);
    auto reader = std::make_shared<Companion::QRCodeReader>();
    Companion::QRScannerService service(logger, reader, MakeScanParameters());
    service.Start();

    const Companion::PixelLuminanceSource luminance(first->Pixels, first->Width, first->Height);
    if (!std::equal(first->Luminance.begin(), first->Luminance.end(), luminance.Matrix().begin())) {
        state.SkipWithError("the capture's luminance is not the scanner's");
        return;
    }
    const ZXing::ImageView image(luminance.Matrix().data(), first->Width, first->Height,
                                 ZXing::ImageFormat::Lum);

    std::chrono::duration<double> captureTotal{0};
    std::chrono::duration<double> attemptTotal{0};
    std::chrono::duration<double> readBarcodeTotal{0};
    for (auto _ : state) {
        const Clock::time_point captureStart = Clock::now();
        std::shared_ptr<const Platform::CameraFrame> frame = converter.Convert(*picture, luminanceAtCapture);
        const Clock::time_point captureEnd = Clock::now();
        camera->PushFrame(std::move(frame));
        loop.RunFrame(1.0 / 60);
        const Clock::time_point attemptStart = Clock::now();
        Platform::Task<std::string> scan = service.ScanAsync({});
        const Clock::time_point attemptEnd = Clock::now();
        const ZXing::Result result = ZXing::ReadBarcode(image, reader->Hints());
        const Clock::time_point readBarcodeEnd = Clock::now();

        if (!scan.IsCompletedSuccessfully() || scan.Result().empty() || !result.isValid() ||
            scan.Result() != result.text()) {
            state.SkipWithError("no code found, or not the same one");
            break;
        }
        benchmark::DoNotOptimize(scan.Result().data());
        benchmark::DoNotOptimize(result.text().data());
        const std::chrono::duration<double> attempt = attemptEnd - attemptStart;
        captureTotal += captureEnd - captureStart;
        attemptTotal += attempt;
        readBarcodeTotal += readBarcodeEnd - attemptEnd;
        state.SetIterationTime(attempt.count());
    }
    if (readBarcodeTotal.count() > 0) {
        const double iterations = static_cast<double>(state.iterations());
        state.counters["capture_ms"] = captureTotal.count() * 1000 / iterations;
        state.counters["readbarcode_ms"] = readBarcodeTotal.count() * 1000 / iterations;
        state.counters["ratio"] = attemptTotal.count() / readBarcodeTotal.count();
    }
    service.Stop();
    Platform::CameraDevices::ClearSources();
}
BENCHMARK(ScanAttemptVersusReadBarcode)
    ->ArgName("luminance_at_capture")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The capture thread's work for one camera picture, with its luminance
// (the iteration time) and, in the same iteration, without it
// ("plain_ms"): "extra_ms" is what the scanner's wish costs that thread
// per camera frame.
void CaptureConversion(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Picture picture = CameraPicture();
    Platform::CaptureFrameConverter converter;
    std::chrono::duration<double> plainTotal{0};
    std::chrono::duration<double> luminanceTotal{0};
    for (auto _ : state) {
        const Clock::time_point plainStart = Clock::now();
        benchmark::DoNotOptimize(converter.Convert(*picture));
        const Clock::time_point luminanceStart = Clock::now();
        benchmark::DoNotOptimize(converter.Convert(*picture, true));
        const Clock::time_point end = Clock::now();
        plainTotal += luminanceStart - plainStart;
        luminanceTotal += end - luminanceStart;
        state.SetIterationTime(std::chrono::duration<double>(end - luminanceStart).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainTotal.count() * 1000 / iterations;
    state.counters["extra_ms"] = (luminanceTotal - plainTotal).count() * 1000 / iterations;
}
BENCHMARK(CaptureConversion)->UseManualTime()->Unit(benchmark::kMillisecond);

void LuminanceConversion(benchmark::State& state) {
    const Picture picture = CameraPicture();
    Platform::CaptureFrameConverter converter;
    const std::shared_ptr<const Platform::CameraFrame> frame = converter.Convert(*picture);
    Companion::PixelLuminanceSource luminance(frame->Width, frame->Height);

    for (auto _ : state) {
        luminance.SetPixels(frame->Pixels);
        benchmark::DoNotOptimize(luminance.Matrix().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(frame->Pixels.size() * sizeof(Platform::Color32)));
}
BENCHMARK(LuminanceConversion)->Unit(benchmark::kMicrosecond);

} // namespace

// One scan attempt on a 1280 × 720 camera frame holding a QR code, against
// zxing-cpp reading the same frame from a ready luminance buffer, and the
// luminance conversion alone.

#include "Db/ScanParameters/Impl/ScanParameters.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Services/QRScanner/PixelLuminanceSource.h"
#include "Services/QRScanner/QRCodeReader.h"
#include "Services/QRScanner/QRScannerService.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace {

constexpr int FrameWidth = 1280;
constexpr int FrameHeight = 720;

// A grey camera picture with a QR code of about a third of its height,
// rows bottom first.
Platform::CameraFrame CodeFrame() {
    Platform::CameraFrame frame{
        FrameWidth, FrameHeight,
        std::vector<Platform::Color32>(static_cast<std::size_t>(FrameWidth * FrameHeight),
                                       Platform::Color32{200, 196, 190, 255})};
    const ZXing::BitMatrix code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                      .setMargin(4)
                                      .encode("vr-access-7f3c9a1e5b0d44c2a8e6", 260, 260);
    const int left = 500;
    const int top = 230;
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            const std::size_t index =
                static_cast<std::size_t>((FrameHeight - 1 - (top + y)) * FrameWidth + left + x);
            frame.Pixels[index] =
                code.get(x, y) ? Platform::Color32{20, 24, 30, 255} : Platform::Color32{250, 250, 250, 255};
        }
    }
    return frame;
}

std::shared_ptr<Companion::ScanParameters> MakeScanParameters() {
    auto parameters = std::make_shared<Companion::ScanParameters>();
    parameters->SetMaxCameraResolution({FrameWidth, FrameHeight});
    return parameters;
}

// Each iteration runs one scan attempt and then zxing-cpp alone on the
// luminance of the same frame, so both see the same machine load; the
// iteration time is the attempt's, and "ratio" is attempt over zxing-cpp.
void ScanAttemptVersusReadBarcode(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Platform::PlayerLoop loop;
    Platform::CameraDevices::ClearSources();
    const Platform::CameraFrame frame = CodeFrame();
    auto camera = std::make_shared<Platform::CameraSourceSynthetic>(Platform::CameraDevice{
        "back", false, std::vector<Platform::CameraResolution>{{FrameWidth, FrameHeight}}});
    camera->PushFrame(frame);
    Platform::CameraDevices::AddSource(camera);
    auto logger = std::make_shared<Companion::EngineLogger>();
    logger->SetLogLevel(Companion::LogLevel::Fatal);
    Companion::QRScannerService service(logger, std::make_shared<Companion::QRCodeReader>(),
                                        MakeScanParameters());
    service.Start();

    const Companion::PixelLuminanceSource luminance(frame.Pixels, frame.Width, frame.Height);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::ImageView image(luminance.Matrix().data(), frame.Width, frame.Height,
                                 ZXing::ImageFormat::Lum);

    std::chrono::duration<double> attemptTotal{0};
    std::chrono::duration<double> readBarcodeTotal{0};
    for (auto _ : state) {
        const Clock::time_point attemptStart = Clock::now();
        Platform::Task<std::string> scan = service.ScanAsync({});
        const Clock::time_point attemptEnd = Clock::now();
        const ZXing::Result result = ZXing::ReadBarcode(image, hints);
        const Clock::time_point readBarcodeEnd = Clock::now();

        if (!scan.IsCompletedSuccessfully() || scan.Result().empty() || !result.isValid()) {
            state.SkipWithError("no code found");
            break;
        }
        benchmark::DoNotOptimize(scan.Result().data());
        benchmark::DoNotOptimize(result.text().data());
        const std::chrono::duration<double> attempt = attemptEnd - attemptStart;
        attemptTotal += attempt;
        readBarcodeTotal += readBarcodeEnd - attemptEnd;
        state.SetIterationTime(attempt.count());
    }
    if (readBarcodeTotal.count() > 0) {
        const double iterations = static_cast<double>(state.iterations());
        state.counters["readbarcode_ms"] = readBarcodeTotal.count() * 1000 / iterations;
        state.counters["ratio"] = attemptTotal.count() / readBarcodeTotal.count();
    }
    service.Stop();
    Platform::CameraDevices::ClearSources();
}
BENCHMARK(ScanAttemptVersusReadBarcode)->UseManualTime()->Unit(benchmark::kMillisecond);

void LuminanceConversion(benchmark::State& state) {
    const Platform::CameraFrame frame = CodeFrame();
    Companion::PixelLuminanceSource luminance(frame.Width, frame.Height);

    for (auto _ : state) {
        luminance.SetPixels(frame.Pixels);
        benchmark::DoNotOptimize(luminance.Matrix().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(frame.Pixels.size() * sizeof(Platform::Color32)));
}
BENCHMARK(LuminanceConversion)->Unit(benchmark::kMicrosecond);

} // namespace

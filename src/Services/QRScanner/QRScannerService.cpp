/*
 * Runs the camera and looks for a QR code in its frames. Start obtains the texture, stores it in
 * `_cameraTexture` and plays it; ScanAsync then alternates DecodeCurrentFrame with a delay until a
 * text is found, the token is cancelled or the texture is gone. Stop clears `_cameraTexture`,
 * which is how a running scan learns that it has ended. `_luminanceSource` is a buffer kept
 * between attempts for frames that arrive without luminance.
 */
#include "Services/QRScanner/QRScannerService.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/Screen.h"
#include "Platform/Media/CameraDevices.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fmt/format.h>
#include <utility>

namespace Companion {

QRScannerService::QRScannerService(std::shared_ptr<ILogger> logger, std::shared_ptr<QRCodeReader> qrReader,
                                   std::shared_ptr<IScanParameters> scanParameters)
    : _logger(std::move(logger)), _qrReader(std::move(qrReader)), _scanParameters(std::move(scanParameters)) {
    // The members are checked because the parameters have been moved from by now.
    Platform::ThrowIfNull(_logger, "logger");
    Platform::ThrowIfNull(_qrReader, "qrReader");
    Platform::ThrowIfNull(_scanParameters, "scanParameters");
}

std::shared_ptr<Platform::WebCamTexture> QRScannerService::Start() {
    std::shared_ptr<Platform::WebCamTexture> texture = GetOrCreateCameraTexture();
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug(fmt::format("Web texture created, requested: {0}x{1} real: {2}x{3}",
                                   texture->RequestedWidth(), texture->RequestedHeight(), texture->Width(),
                                   texture->Height()));
    }
    _cameraTexture = texture;
    // Asked for before playing, so that DecodeCurrentFrame can use the camera's own luminance and
    // skip the conversion.
    _cameraTexture->SetLuminanceWanted(true);
    _cameraTexture->Play();
    return texture;
}

QRScannerService::~QRScannerService() {
    _lifetime.Cancel();
}

Platform::Task<std::string> QRScannerService::ScanAsync(Platform::CancellationToken token) {
    if (!_cameraTexture) {
        throw Platform::InvalidOperationException("Texture is not initialized");
    }
    // The waits end with the scanner too: nothing here runs after it is gone.
    Platform::CancellationTokenSource waits =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({token, _lifetime.Token()});
    const Platform::CancellationToken waitToken = waits.Token();
    while (true) {
        // Tested anew before each attempt, because Stop may have dropped the texture during the
        // wait and DecodeCurrentFrame uses it without a check.
        if (token.IsCancellationRequested() || !_cameraTexture) {
            co_return std::string();
        }
        std::string text = DecodeCurrentFrame();
        if (!text.empty()) {
            // The text is the user's access token: only the fact is logged.
            _logger->Error("QR code read", nullptr, this);
            co_return text;
        }
        Platform::Task<> wait =
            Platform::Delay(_scanParameters->ScanDelay(), Platform::DelayType::Realtime, waitToken);
        co_await wait;
    }
}

void QRScannerService::Stop() {
    // A texture that is not playing stays stored, and the next Start takes it up again.
    if (!_cameraTexture || !_cameraTexture->IsPlaying()) {
        return;
    }
    std::exception_ptr failure;
    try {
        _cameraTexture->Stop();
        _cameraTexture->Destroy();
        _cameraTexture.reset();
    } catch (...) {
        // Kept until the log line is written, then raised again. If Stop or Destroy throws, the
        // reset is not reached and `_cameraTexture` stays set.
        failure = std::current_exception();
    }
    _logger->Debug("Scan stopped", nullptr, this);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::shared_ptr<Platform::WebCamTexture> QRScannerService::GetOrCreateCameraTexture() {
    if (_cameraTexture) {
        return _cameraTexture;
    }
    const std::vector<Platform::CameraDevice> devices = Platform::CameraDevices::Devices();
    if (devices.empty()) {
        throw Platform::NullReferenceException("No camera detected");
    }
    const Device device = ChooseDevice(devices);
    // Each side is limited on its own, so the proportions may change: a 1920x1080 camera under a
    // 1280x1280 maximum is asked for 1280x1080. Without a known resolution the screen's size takes
    // the camera's place.
    const glm::ivec2 maximum = _scanParameters->MaxCameraResolution();
    const int width =
        std::min(maximum.x, device.Resolution ? device.Resolution->Width : Platform::Screen::Width());
    const int height =
        std::min(maximum.y, device.Resolution ? device.Resolution->Height : Platform::Screen::Height());
    std::string name = device.CameraDevice ? device.CameraDevice->Name : std::string();

    auto texture = std::make_shared<Platform::WebCamTexture>(name, width, height);
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug(
            fmt::format("Web camera created: {0};{1}Resolution: {2}x{3};", name, "\n", width, height),
            nullptr, this);
    }
    return texture;
}

// Picks the back camera resolution with the largest area: 1280x720 (921,600) beats 640x480
// (307,200), and on a tie the earlier one stays. If there are only front cameras the result is
// empty, and the caller falls back to an empty name and the screen's size.
QRScannerService::Device QRScannerService::ChooseDevice(const std::vector<Platform::CameraDevice>& devices) {
    Device chosen;
    std::int64_t chosenArea = 0;
    for (const Platform::CameraDevice& camera : devices) {
        if (camera.IsFrontFacing) {
            continue;
        }
        if (!camera.AvailableResolutions) {
            // Without a list there is no area to compare, so this camera is taken at once, even if
            // an earlier one has offered a resolution.
            return Device{camera, std::nullopt};
        }
        for (const Platform::CameraResolution& resolution : *camera.AvailableResolutions) {
            // Widened before multiplying so that a large resolution cannot overflow int.
            const std::int64_t area = static_cast<std::int64_t>(resolution.Width) * resolution.Height;
            if (area > chosenArea) {
                chosenArea = area;
                chosen = Device{camera, resolution};
            }
        }
    }
    return chosen;
}

std::string QRScannerService::DecodeCurrentFrame() {
    const int width = _cameraTexture->Width();
    const int height = _cameraTexture->Height();
    const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The camera made the luminance with the frame, while the frame was in
    // cache; read here, the frame comes from memory and costs more than a
    // tenth of the decode.
    if (const std::span<const std::uint8_t> luminance = _cameraTexture->Luminance();
        area > 0 && luminance.size() == area) {
        return _qrReader->Decode(luminance, width, height);
    }
    // The bitmap's size is fixed when it is made, so a new one is needed when the frame size
    // changes; otherwise the buffer is reused.
    if (!_luminanceSource || _luminanceSource->Width() != width || _luminanceSource->Height() != height) {
        _luminanceSource = std::make_unique<PixelLuminanceSource>(width, height);
    }
    // Otherwise converted straight from the camera's frame: a copy of it
    // first would cost about as much as the conversion. A frame short of its
    // own size holds no code to read.
    const std::span<const Platform::Color32> pixels = _cameraTexture->Pixels();
    // SetPixels would throw for such a frame and end the scan; an empty text lets ScanAsync try
    // the next one.
    if (pixels.size() < area) {
        return {};
    }
    _luminanceSource->SetPixels(pixels);
    return _qrReader->Decode(*_luminanceSource);
}

} // namespace Companion

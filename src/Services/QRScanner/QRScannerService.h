#pragma once

#include "Platform/Async/CancellationToken.h"

// The scanner over the platform's cameras (see IQRScannerService). A
// singleton of the scene's scope, which must outlive a running scan; its
// frame buffer and luminance bitmap are reused by every attempt of every
// scan. Main thread only.

#include "Db/ScanParameters/IScanParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Media/CameraDevice.h"
#include "Services/QRScanner/IQRScannerService.h"
#include "Services/QRScanner/PixelLuminanceSource.h"
#include "Services/QRScanner/QRCodeReader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Companion {

class QRScannerService final : public IQRScannerService {
public:
    using Inject = Platform::Dependencies<ILogger, QRCodeReader, IScanParameters>;

    // Throws ArgumentNullException naming the first missing argument.
    QRScannerService(std::shared_ptr<ILogger> logger, std::shared_ptr<QRCodeReader> qrReader,
                     std::shared_ptr<IScanParameters> scanParameters);
    // Ends a scan still waiting between attempts as cancelled, so it never
    // resumes into a freed scanner.
    ~QRScannerService() override;
    QRScannerService(const QRScannerService&) = delete;
    QRScannerService& operator=(const QRScannerService&) = delete;

    std::shared_ptr<Platform::WebCamTexture> Start() override;
    Platform::Task<std::string> ScanAsync(Platform::CancellationToken token) override;
    void Stop() override;

private:
    // The camera to open and the size it offers, when it lists sizes.
    struct Device {
        std::optional<Platform::CameraDevice> CameraDevice;
        std::optional<Platform::CameraResolution> Resolution;
    };

    std::shared_ptr<Platform::WebCamTexture> GetOrCreateCameraTexture();
    // Skips front cameras; a back camera without a size list wins at once,
    // otherwise the largest size of all back cameras, the first on a tie.
    static Device ChooseDevice(const std::vector<Platform::CameraDevice>& devices);
    // Reads, converts and decodes the texture's current frame once.
    std::string DecodeCurrentFrame();

    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<QRCodeReader> _qrReader;
    std::shared_ptr<IScanParameters> _scanParameters;
    std::shared_ptr<Platform::WebCamTexture> _cameraTexture;
    std::unique_ptr<PixelLuminanceSource> _luminanceSource;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace Companion

#pragma once

// The camera during the sign-in scan: opens the back camera as a live
// texture and reads QR codes from its frames. Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Media/WebCamTexture.h"

#include <memory>
#include <string>

namespace Companion {

class IQRScannerService {
public:
    virtual ~IQRScannerService() = default;

    // Makes sure a camera texture exists, starts it playing and returns it;
    // the service keeps owning it until Stop. Throws NullReferenceException
    // "No camera detected" when the platform lists no camera.
    virtual std::shared_ptr<Platform::WebCamTexture> Start() = 0;

    // Reads the started texture once every ScanDelay seconds of real time
    // until a QR code with text is found, and returns the text (a secret:
    // never log it). Returns "" when the token is found cancelled, or the
    // texture stopped, at the start of an attempt; a cancellation during the
    // wait between attempts ends the task as cancelled. Fails with
    // InvalidOperationException "Texture is not initialized" before Start.
    // One scan at a time.
    virtual Platform::Task<std::string> ScanAsync(Platform::CancellationToken token) = 0;

    // Stops the camera and releases its texture; does nothing when the
    // camera is not playing.
    virtual void Stop() = 0;
};

} // namespace Companion

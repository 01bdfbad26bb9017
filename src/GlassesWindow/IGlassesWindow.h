#pragma once

#include "GlassesWindow/ScanState.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Media/WebCamTexture.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

#include <memory>
#include <string>

namespace Companion {

// The QR-camera window's model and the scan state's handle on the QR
// scanner: the state starts the camera, scans and stops it through here.
// Main thread only.
class IGlassesWindow {
public:
    virtual ~IGlassesWindow() = default;

    // Every ChangeState publishes, equal or not.
    virtual Platform::ReadOnlyReactiveProperty<Companion::ScanState> ScanState() const = 0;
    // The playing camera's texture; empty while the camera is stopped.
    virtual Platform::ReadOnlyReactiveProperty<std::shared_ptr<Platform::WebCamTexture>>
    WebTexture() const = 0;

    // The scanner's text: the first QR code read, "" when cancelled or
    // stopped at the start of an attempt. Never log it.
    virtual Platform::Task<std::string> ScanQRCode(Platform::CancellationToken token) = 0;
    // Starts the camera and publishes its texture. The scanner's failure
    // ("No camera detected") passes through; a scanner giving no texture
    // throws NullReferenceException.
    virtual void Start() = 0;
    // Stops the camera and clears WebTexture.
    virtual void Stop() = 0;
    // Publishes `state` to the view and completes when the view has shown
    // it; at once when no view is bound, or when the bound view goes away.
    virtual Platform::Task<> ChangeState(EGlassesScanState state, Platform::CancellationToken token) = 0;
};

} // namespace Companion

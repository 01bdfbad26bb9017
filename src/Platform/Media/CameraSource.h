#pragma once

// The producer behind one camera of CameraDevices: an image file, a video
// file or frames pushed by a test. A WebCamTexture starts it when it plays,
// moves it on once per frame and shows its current frame. Main thread only.

#include "Platform/Media/CameraDevice.h"
#include "Platform/Media/CameraFrame.h"

#include <memory>

namespace Platform {

class CameraSource {
public:
    virtual ~CameraSource() = default;

    // The camera as CameraDevices lists it.
    virtual const CameraDevice& Device() const = 0;

    // Begins producing frames. The requested size is a wish: a source may
    // keep the size it has, as real cameras do.
    virtual void Start(int requestedWidth, int requestedHeight) = 0;
    virtual void Stop() = 0;

    // Called by a playing texture at each frame with the real seconds since
    // the previous one.
    virtual void Advance(double seconds) { static_cast<void>(seconds); }

    // The newest frame, or null before the first one.
    virtual std::shared_ptr<const CameraFrame> CurrentFrame() const = 0;

    // Asks for each frame's luminance (CameraFrame::Luminance) from now on,
    // or no longer. A source that cannot make it cheaply ignores this.
    virtual void SetLuminanceWanted(bool wanted) { static_cast<void>(wanted); }

    // Clockwise degrees by which the picture must be turned to stand upright.
    virtual int VideoRotationAngle() const { return 0; }
    // True when the picture comes upside down.
    virtual bool VideoVerticallyMirrored() const { return false; }
};

} // namespace Platform

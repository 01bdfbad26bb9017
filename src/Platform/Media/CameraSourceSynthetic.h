#pragma once

// A camera whose frames are pushed by its owner, for tests and tools.
// Main thread only.

#include "Platform/Media/CameraSource.h"

namespace Platform {

class CameraSourceSynthetic : public CameraSource {
public:
    explicit CameraSourceSynthetic(CameraDevice device);

    const CameraDevice& Device() const override { return _device; }
    void Start(int requestedWidth, int requestedHeight) override;
    void Stop() override;
    std::shared_ptr<const CameraFrame> CurrentFrame() const override { return _frame; }
    int VideoRotationAngle() const override { return _rotationAngle; }
    bool VideoVerticallyMirrored() const override { return _verticallyMirrored; }

    // Makes `frame` the current frame; a playing texture shows it from its
    // next frame update on. Throws ArgumentException ("frame") when the size
    // is below 1 × 1 or the pixel count, or a luminance given, is not Width
    // × Height.
    void PushFrame(CameraFrame frame);
    // The same for a frame already shared, without a copy.
    void PushFrame(std::shared_ptr<const CameraFrame> frame);

    void SetVideoRotationAngle(int degrees) { _rotationAngle = degrees; }
    void SetVideoVerticallyMirrored(bool mirrored) { _verticallyMirrored = mirrored; }

    bool IsStarted() const { return _started; }
    // Frames are pushed as they are; the wish is only kept for the owner.
    void SetLuminanceWanted(bool wanted) override { _luminanceWanted = wanted; }
    bool IsLuminanceWanted() const { return _luminanceWanted; }

private:
    CameraDevice _device;
    std::shared_ptr<const CameraFrame> _frame;
    int _rotationAngle = 0;
    bool _verticallyMirrored = false;
    bool _started = false;
    bool _luminanceWanted = false;
};

} // namespace Platform

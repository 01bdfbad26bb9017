#pragma once

// A camera that shows one still picture read from a PNG or JPEG file: the
// player's stand-in for a camera (`--camera-image`). Main thread only.

#include "Platform/Media/CameraSource.h"

#include <filesystem>

namespace Platform {

class CameraSourceImage : public CameraSource {
public:
    // Reads the file at once. The camera is a back camera named after the
    // file that offers the picture's size. Throws IOException when the file
    // cannot be read or is not a PNG or JPEG picture.
    explicit CameraSourceImage(const std::filesystem::path& path);

    const CameraDevice& Device() const override { return _device; }
    void Start(int, int) override {}
    void Stop() override {}
    std::shared_ptr<const CameraFrame> CurrentFrame() const override { return _frame; }
    // The still picture's luminance is made once, at the first wish.
    void SetLuminanceWanted(bool wanted) override;

private:
    CameraDevice _device;
    std::shared_ptr<const CameraFrame> _frame;
};

} // namespace Platform

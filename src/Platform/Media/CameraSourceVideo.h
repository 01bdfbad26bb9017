#pragma once

// A camera that plays a video file over and over, decoded with FFmpeg: the
// player's stand-in for a camera (`--camera-video`). The picture moves on
// with the real time a playing texture reports. Main thread only.

#include "Platform/Media/CameraSource.h"

#include <filesystem>
#include <memory>

namespace Platform {

class CameraSourceVideo : public CameraSource {
public:
    // Opens the file and decodes its first picture. The camera is a back
    // camera named after the file that offers the video's size. Throws
    // IOException when the file cannot be opened or holds no video picture.
    explicit CameraSourceVideo(const std::filesystem::path& path);
    ~CameraSourceVideo() override;
    CameraSourceVideo(const CameraSourceVideo&) = delete;
    CameraSourceVideo& operator=(const CameraSourceVideo&) = delete;

    const CameraDevice& Device() const override { return _device; }
    // Starts again from the first picture.
    void Start(int requestedWidth, int requestedHeight) override;
    void Stop() override {}
    // Shows the last picture due by the video's own clock; after the last
    // picture the video starts again.
    void Advance(double seconds) override;
    std::shared_ptr<const CameraFrame> CurrentFrame() const override { return _frame; }

private:
    struct Decoder;

    void Rewind();
    void PublishPending();

    CameraDevice _device;
    std::unique_ptr<Decoder> _decoder;
    std::shared_ptr<const CameraFrame> _frame;
    // Seconds into the video, and when the picture shown is due.
    double _position = 0;
    double _lastPictureTime = 0;
    bool _hasPending = false;
};

} // namespace Platform

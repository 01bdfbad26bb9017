#pragma once

// A real camera read through FFmpeg's device library (video4linux2). A
// capture device blocks on read, so a thread of its own reads, decodes and
// converts; the main thread takes the newest frame in Advance. Everything
// but CaptureFrameQueue is main thread only.

#include "Platform/Media/CameraSource.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct AVFrame;
struct SwsContext;

namespace Platform {

// Turns decoded pictures into frames: RGBA, bottom row first. Keeps its
// scaler between calls, so one thread at a time.
class CaptureFrameConverter {
public:
    CaptureFrameConverter() = default;
    ~CaptureFrameConverter();
    CaptureFrameConverter(const CaptureFrameConverter&) = delete;
    CaptureFrameConverter& operator=(const CaptureFrameConverter&) = delete;

    // The picture as a frame, with its luminance when asked, or null when it
    // is empty or its pixel format cannot be converted. The picture is left
    // as it was.
    std::shared_ptr<const CameraFrame> Convert(const AVFrame& picture, bool withLuminance = false);

private:
    SwsContext* _scale = nullptr;
};

// Hands the newest frame from a capture thread to the main thread; older
// frames not yet taken are dropped. Any thread.
class CaptureFrameQueue {
public:
    void Publish(std::shared_ptr<const CameraFrame> frame);
    // The frame published since the last Take, or null when there is none.
    std::shared_ptr<const CameraFrame> Take();
    // Forgets a frame not yet taken.
    void Clear();

private:
    std::mutex _mutex;
    std::shared_ptr<const CameraFrame> _newest;
};

class CameraSourceCapture : public CameraSource {
public:
    // The capture devices present now, by path (the camera's name): the video
    // character devices in /dev that open and report video capture through
    // the kernel's V4L2 interface (the device library is not loaded for it).
    // Never throws; no device gives an empty list.
    static std::vector<std::filesystem::path> ListDevices();
    // The entries of `folder` named video<number> that are character devices
    // (links followed), sorted.
    static std::vector<std::filesystem::path> ScanDeviceFolder(const std::filesystem::path& folder);

    // A back camera named after `path`, which offers no resolution list.
    // Nothing is opened before Start.
    explicit CameraSourceCapture(std::filesystem::path path);
    ~CameraSourceCapture() override;
    CameraSourceCapture(const CameraSourceCapture&) = delete;
    CameraSourceCapture& operator=(const CameraSourceCapture&) = delete;

    const CameraDevice& Device() const override { return _device; }
    // Opens the device, asking for the requested size unless it is 0 × 0,
    // and starts the reading thread. A path that is no character device, or
    // a device that cannot be opened (permission, busy, unsupported format),
    // is logged once as an error and the camera stays without frames.
    void Start(int requestedWidth, int requestedHeight) override;
    // Ends the reading thread and closes the device; waits at most about one
    // short poll. The last frame stays current.
    void Stop() override;
    // Takes the newest frame the reading thread has published.
    void Advance(double seconds) override;
    // The reading thread makes the luminance right after converting the
    // frame, while it is in that thread's cache, off the main thread.
    void SetLuminanceWanted(bool wanted) override { _luminanceWanted = wanted; }
    std::shared_ptr<const CameraFrame> CurrentFrame() const override { return _frame; }

private:
    struct Capture;

    std::filesystem::path _path;
    CameraDevice _device;
    CaptureFrameQueue _queue;
    std::atomic<bool> _luminanceWanted = false;
    std::jthread _reader;
    std::shared_ptr<const CameraFrame> _frame;
};

} // namespace Platform

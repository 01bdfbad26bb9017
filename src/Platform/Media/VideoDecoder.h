#pragma once

// Reads a video file with FFmpeg: pictures as RGBA pixels bottom row first
// (the textures' order) with their presentation times, and the sound met
// on the way as interleaved float samples. Decodes on the calling thread
// with one thread of its own codec work, so one decoder uses one core.
// Not thread-safe; one owner.

#include "Platform/Graphics/Color.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

// One decoded picture. `Pixels` holds Width × Height pixels, bottom row first.
struct VideoFrame {
    double Time = 0;
    int Width = 0;
    int Height = 0;
    std::vector<Color32> Pixels;
};

class VideoDecoder {
public:
    // Opens the file; throws IOException naming the file when it cannot be
    // read or holds no video stream.
    explicit VideoDecoder(const std::filesystem::path& path);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    // The length in seconds as the file states it; 0 when unknown.
    double Duration() const;

    // Sound: rate and channels (1 or 2) of the samples handed to the audio
    // handler; 0 channels when the file has no sound.
    int AudioSampleRate() const;
    int AudioChannels() const;
    // Receives the sound decoded while pictures are read, on the caller of
    // ReadFrame. Without a handler the sound is skipped undecoded.
    void SetAudioHandler(std::function<void(std::span<const float>)> handler);

    // Decodes the next picture into `frame` (its buffer is reused); false
    // at the end of the video or on a decoding error that ends it.
    bool ReadFrame(VideoFrame& frame);
    // Back to the start.
    void Rewind();

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

} // namespace Platform

#pragma once

// Encodes a picture sequence (and optionally a tone) into a video file with
// FFmpeg: MPEG-4 pictures and AAC sound in the container the file's
// extension names (".mp4"). Makes the clips the application ships and the
// ones tests and benchmarks play. Any thread; one call writes one file.

#include "Platform/Graphics/Color.h"

#include <filesystem>
#include <functional>
#include <span>

namespace Platform {

struct VideoWriterOptions {
    int Width = 160;
    int Height = 90;
    int FramesPerSecond = 25;
    int FrameCount = 50;
    // A sine tone of this frequency in Hz over the whole clip; 0 for none.
    double ToneFrequency = 0;
    std::int64_t BitRate = 400'000;
};

class VideoWriter {
public:
    VideoWriter() = delete;

    // Writes the file, asking `paint` for each picture (frame index, pixels
    // top row first, Width × Height). Throws ArgumentOutOfRangeException
    // for a size, rate or count below 1 (an odd size included, which the
    // encoder refuses) and IOException when the file cannot be written.
    static void Write(const std::filesystem::path& path, const VideoWriterOptions& options,
                      const std::function<void(int frame, std::span<Color32> pixels)>& paint);
};

} // namespace Platform

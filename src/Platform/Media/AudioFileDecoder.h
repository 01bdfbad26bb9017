#pragma once

// Decodes a whole sound file through FFmpeg into an AudioClip: float
// samples, mono or stereo (the first two channels of more), at the file's
// own rate. Any thread.

#include "Platform/Player/AudioClip.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace Platform {

// Throws IOException naming the file when it cannot be opened or holds no
// decodable sound.
AudioClip DecodeAudioFile(const std::filesystem::path& path);

// A sound file of the assets, decoded on first use and kept. Shared by the
// records that name it. Any thread.
class AudioClipAsset {
public:
    explicit AudioClipAsset(std::filesystem::path path) : _path(std::move(path)) {}

    const std::filesystem::path& Path() const { return _path; }
    // The decoded clip; a failure is rethrown on every call (IOException).
    std::shared_ptr<const AudioClip> Load() const;

private:
    std::filesystem::path _path;
    mutable std::mutex _mutex;
    mutable std::shared_ptr<const AudioClip> _clip;
};

} // namespace Platform

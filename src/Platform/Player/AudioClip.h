#pragma once

// Decoded sound: interleaved float samples (-1..1) at a sample rate. A
// value type; the mixer shares one clip between its voices.

#include <cstddef>
#include <vector>

namespace Platform {

struct AudioClip {
    int SampleRate = 48000;
    int Channels = 2;
    std::vector<float> Samples;

    std::size_t FrameCount() const {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
    double LengthSeconds() const {
        return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0;
    }
};

} // namespace Platform

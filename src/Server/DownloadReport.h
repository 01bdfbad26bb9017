#pragma once

#include "Platform/Core/TimeSpan.h"

#include <cstdint>
#include <string>

namespace Companion {

// Progress of one streamed download. A value.
class DownloadReport {
public:
    DownloadReport(std::int64_t bytesDownloaded, std::int64_t totalBytes, double bytesPerSecond)
        : _bytesDownloaded(bytesDownloaded), _totalBytes(totalBytes), _bytesPerSecond(bytesPerSecond) {}

    std::int64_t BytesDownloaded() const { return _bytesDownloaded; }
    // 0 or less when the server gave no length.
    std::int64_t TotalBytes() const { return _totalBytes; }
    double BytesPerSecond() const { return _bytesPerSecond; }

    // 0 without a total, else the share downloaded clamped to 0..1.
    float NormalizedProgress() const;
    // Zero without a total, a rate or bytes left.
    Platform::TimeSpan EstimatedRemaining() const;
    // "(512/1024 B | 50.00% | ETA 00:00:04)".
    std::string ToString() const;

private:
    std::int64_t _bytesDownloaded;
    std::int64_t _totalBytes;
    double _bytesPerSecond;
};

} // namespace Companion

/*
 * Derives share, remaining time and log text from the three numbers of a download report, giving
 * zeros where they allow no estimate.
 */
#include "Server/DownloadReport.h"

#include <algorithm>
#include <fmt/format.h>

namespace Companion {

float DownloadReport::NormalizedProgress() const {
    if (_totalBytes <= 0) {
        return 0.0F;
    }
    double share = static_cast<double>(_bytesDownloaded) / static_cast<double>(_totalBytes);
    // Clamped because more bytes can arrive than the announced total.
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

Platform::TimeSpan DownloadReport::EstimatedRemaining() const {
    std::int64_t left = _totalBytes - _bytesDownloaded;
    if (_totalBytes <= 0 || _bytesPerSecond <= 0 || left <= 0) {
        return Platform::TimeSpan::Zero();
    }
    // With 512 of 1024 bytes done at 128 bytes per second, 512 are left, giving 4 seconds.
    return Platform::TimeSpan::FromSeconds(static_cast<double>(left) / _bytesPerSecond);
}

std::string DownloadReport::ToString() const {
    Platform::TimeSpan remaining = EstimatedRemaining();
    return fmt::format("({}/{} B | {:.2f}% | ETA {:02}:{:02}:{:02})", _bytesDownloaded, _totalBytes,
                       static_cast<double>(NormalizedProgress()) * 100.0, remaining.Hours(),
                       remaining.Minutes(), remaining.Seconds());
}

} // namespace Companion

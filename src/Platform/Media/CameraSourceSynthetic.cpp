/*
 * Holds whatever frame its owner last pushed, after checking that its buffers fit its size.
 */
#include "Platform/Media/CameraSourceSynthetic.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Platform {

CameraSourceSynthetic::CameraSourceSynthetic(CameraDevice device) : _device(std::move(device)) {}

void CameraSourceSynthetic::Start(int, int) {
    _started = true;
}

void CameraSourceSynthetic::Stop() {
    _started = false;
}

void CameraSourceSynthetic::PushFrame(CameraFrame frame) {
    // Wrapping the frame here lets both overloads share one check.
    PushFrame(std::make_shared<const CameraFrame>(std::move(frame)));
}

void CameraSourceSynthetic::PushFrame(std::shared_ptr<const CameraFrame> frame) {
    ThrowIfNull(frame, "frame");
    // Negative sizes count as 0 before the cast, since -1 as size_t would become a huge number.
    const std::size_t area = static_cast<std::size_t>(std::max(frame->Width, 0)) *
                             static_cast<std::size_t>(std::max(frame->Height, 0));
    // A rejected frame leaves the current one in place, and empty luminance is allowed.
    if (frame->Width < 1 || frame->Height < 1 || frame->Pixels.size() != area ||
        (!frame->Luminance.empty() && frame->Luminance.size() != area)) {
        throw ArgumentException("The frame's pixels do not match its size.", "frame");
    }
    _frame = std::move(frame);
}

} // namespace Platform

#include "Platform/Media/CameraSourceSynthetic.h"

#include "Platform/Core/Exceptions.h"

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
    if (frame.Width < 1 || frame.Height < 1 ||
        frame.Pixels.size() !=
            static_cast<std::size_t>(frame.Width) * static_cast<std::size_t>(frame.Height)) {
        throw ArgumentException("The frame's pixels do not match its size.", "frame");
    }
    _frame = std::make_shared<const CameraFrame>(std::move(frame));
}

} // namespace Platform

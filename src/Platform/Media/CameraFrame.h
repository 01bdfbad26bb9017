#pragma once

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <vector>

namespace Platform {

// One picture of a camera: Width × Height pixels, bottom row first, as
// textures keep them. Sources publish frames and never change them after.
struct CameraFrame {
    int Width = 0;
    int Height = 0;
    std::vector<Color32> Pixels;
    // Empty, or Width × Height bytes of ConvertToLuminance, row 0 at the
    // top: made by a source asked for it, while the frame was being made.
    std::vector<std::uint8_t> Luminance{};
};

} // namespace Platform

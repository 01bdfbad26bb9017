#pragma once

#include "Platform/Graphics/Color.h"

#include <vector>

namespace Platform {

// One picture of a camera: Width × Height pixels, bottom row first, as
// textures keep them. Sources publish frames and never change them after.
struct CameraFrame {
    int Width = 0;
    int Height = 0;
    std::vector<Color32> Pixels;
};

} // namespace Platform

#pragma once

// An 8-bit RGBA picture, top row first, as screenshots are taken and PNG
// files are stored. A value type.

#include "Platform/Graphics/Color.h"

#include <vector>

namespace Platform {

struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<Color32> Pixels;

    // (0, 0) is the top-left pixel; the caller keeps x and y inside.
    Color32 At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace Platform

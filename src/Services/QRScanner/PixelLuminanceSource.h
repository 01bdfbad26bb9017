#pragma once

// An 8-bit luminance bitmap, one byte per pixel, row 0 at the top: what the
// QR decoder reads. Reused from one scan attempt to the next. Any thread,
// one at a time.

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Companion {

class PixelLuminanceSource {
public:
    // A zeroed bitmap; negative sizes are refused with
    // ArgumentOutOfRangeException ("width" or "height").
    PixelLuminanceSource(int width, int height);
    // A bitmap filled from `pixels` as SetPixels does.
    PixelLuminanceSource(std::span<const Platform::Color32> pixels, int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Fills the bitmap from a camera frame of the bitmap's size, whose rows
    // come bottom row first: byte (r, x) becomes (R + 2G + B) >> 2 of frame
    // pixel (height - 1 - r, x). Throws ArgumentException ("pixels") when the
    // frame holds fewer than Width() × Height() pixels.
    void SetPixels(std::span<const Platform::Color32> pixels);

    // Row `y` from the top.
    std::span<const std::uint8_t> Row(int y) const;
    // The whole bitmap, row by row.
    std::span<const std::uint8_t> Matrix() const { return _luminances; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _luminances;
};

} // namespace Companion

/*
 * Keeps a luminance buffer of fixed size and refills it from camera frames. The constructor sizes
 * the buffer once, SetPixels overwrites it in place, and Row hands out views into it, whose
 * contents change with the next SetPixels.
 */
#include "Services/QRScanner/PixelLuminanceSource.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Media/FrameLuminance.h"

#include <cstddef>
#include <string>

namespace Companion {

namespace {

std::size_t Area(int width, int height) {
    // Widened before multiplying: 50000 x 50000 is 2,500,000,000, too much for a 32-bit int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

} // namespace

PixelLuminanceSource::PixelLuminanceSource(int width, int height) : _width(width), _height(height) {
    if (width < 0) {
        throw Platform::ArgumentOutOfRangeException("width", std::to_string(width), "The width is negative.");
    }
    if (height < 0) {
        throw Platform::ArgumentOutOfRangeException("height", std::to_string(height),
                                                    "The height is negative.");
    }
    // Must follow the sign checks, since a negative size cast to std::size_t would become huge.
    _luminances.resize(Area(width, height));
}

PixelLuminanceSource::PixelLuminanceSource(std::span<const Platform::Color32> pixels, int width, int height)
    : PixelLuminanceSource(width, height) {
    SetPixels(pixels);
}

void PixelLuminanceSource::SetPixels(std::span<const Platform::Color32> pixels) {
    // A larger frame is accepted; the conversion is given the bitmap's own width and height.
    if (pixels.size() < Area(_width, _height)) {
        throw Platform::ArgumentException("The frame holds fewer pixels than the bitmap.", "pixels");
    }
    Platform::ConvertFrameToLuminance(pixels, _width, _height, _luminances);
}

std::span<const std::uint8_t> PixelLuminanceSource::Row(int y) const {
    if (y < 0 || y >= _height) {
        throw Platform::ArgumentOutOfRangeException("y", std::to_string(y), "The row is outside the bitmap.");
    }
    return std::span<const std::uint8_t>(_luminances)
        .subspan(static_cast<std::size_t>(y) * _width, static_cast<std::size_t>(_width));
}

} // namespace Companion

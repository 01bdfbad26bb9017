#pragma once

// The luminance of camera pixels as the QR decoder reads it: (R + 2G + B)
// >> 2, alpha ignored, in the widest vector form the processor offers. Any
// thread.

#include "Platform/Graphics/Color.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform {

// target[x] = luminance of source[x] for x below `count`.
void ConvertToLuminance(const Color32* source, std::uint8_t* target, std::size_t count);

// Fills `target` (width × height bytes, row 0 at the top) from a frame of
// `pixels`, bottom row first. The caller checks both sizes.
void ConvertFrameToLuminance(std::span<const Color32> pixels, int width, int height,
                             std::span<std::uint8_t> target);

} // namespace Platform

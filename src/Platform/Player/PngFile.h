#pragma once

// PNG files through libpng, for screenshots and the tests that read them
// back. Any thread (no shared state).

#include "Platform/Player/PixelImage.h"

#include <filesystem>

namespace Platform {

class PngFile {
public:
    PngFile() = delete;

    // Writes `image` as an 8-bit RGBA PNG, replacing the file. Throws
    // IOException naming the file when it cannot be written, and
    // ArgumentException for an image whose pixel count is not its size.
    static void Write(const std::filesystem::path& path, const PixelImage& image);
    // Reads any PNG as 8-bit RGBA. Throws IOException naming the file when
    // it cannot be read or is not a PNG.
    static PixelImage Read(const std::filesystem::path& path);
};

} // namespace Platform

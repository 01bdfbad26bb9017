// Downloaded bytes as the image decoder sees them: PNG, JPEG or anything
// else. A decode may fail with an exception; it must never read out of
// bounds, allocate past its size checks or crash.

#include "Images/ImageDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <turbojpeg.h>

namespace {

// The size a PNG or JPEG header declares, 0 when it declares none.
long long DeclaredPixels(const std::uint8_t* data, std::size_t size) {
    if (size >= 24 && data[0] == 0x89 && data[1] == 'P') {
        const auto word = [&](std::size_t at) {
            return (static_cast<long long>(data[at]) << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) |
                   data[at + 3];
        };
        const long long width = word(16);
        const long long height = word(20);
        // Each side is at most 2^32 - 1: cap before multiplying.
        return std::min(width, 1LL << 20) * std::min(height, 1LL << 20);
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8) {
        tjhandle handle = tjInitDecompress();
        int width = 0;
        int height = 0;
        int subsampling = 0;
        int colorspace = 0;
        const bool read = tjDecompressHeader3(handle, data, static_cast<unsigned long>(size), &width, &height,
                                              &subsampling, &colorspace) == 0;
        tjDestroy(handle);
        return read ? static_cast<long long>(width) * height : 0;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A few hundred bytes may declare 8192 x 8192 pixels: allowed and bounded
    // by the decoder's size checks, but a quarter of a gigabyte per input
    // here would only cost the fuzzer its time.
    if (DeclaredPixels(data, size) > 2048LL * 2048LL) {
        return 0;
    }
    try {
        Companion::ImageInfo image =
            Companion::ImageDecoder::Decode(std::span<const std::uint8_t>(data, size));
        if (static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 4 !=
            image.Data().size()) {
            __builtin_trap();
        }
    } catch (const std::exception&) {
    }
    return 0;
}

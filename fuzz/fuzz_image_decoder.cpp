// Downloaded bytes as the image decoder sees them: PNG, JPEG or anything
// else. A decode may fail with an exception; it must never read out of
// bounds, allocate past its size checks or crash.

#include "Images/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <stb_image.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A few hundred bytes of TGA may declare 8192 x 8192 pixels: allowed and
    // bounded by the decoder's size checks, but a quarter of a gigabyte per
    // input here would only cost the fuzzer its time.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (size <= 0x7fffffff &&
        stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) != 0 &&
        static_cast<long long>(width) * height > 2048LL * 2048LL) {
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

// Downloaded bytes as the image decoder sees them: PNG, JPEG or anything
// else. A decode may fail with an exception; it must never read out of
// bounds, allocate past its size checks or crash.

#include "Images/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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

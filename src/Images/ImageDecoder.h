#pragma once

#include "Images/IImageDecoder.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Companion {

// The codec: PNG through libpng, JPEG and the other common formats through
// stb_image, PNG out through libpng. Stateless; the synchronous forms may
// be called from any thread.
class ImageDecoder final : public IImageDecoder {
public:
    // Decoded images larger than this on either side are refused before
    // their pixels are allocated.
    static constexpr int MaxDimension = 8192;

    Platform::Task<ImageInfo> DecodeAsync(std::istream* inputStream,
                                          Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<> EncodeAsync(ImageInfo info, std::ostream* outputStream,
                                 Platform::CancellationToken cancellationToken = {}) override;

    // The work of DecodeAsync on the calling thread. Throws
    // InvalidDataException for data that is not a supported image or is
    // larger than MaxDimension.
    static ImageInfo Decode(std::span<const std::uint8_t> bytes);
    // The work of EncodeAsync on the calling thread. Throws
    // ArgumentException when the data is shorter than width × height × 4.
    static std::vector<std::uint8_t> EncodePng(const ImageInfo& info);
};

} // namespace Companion

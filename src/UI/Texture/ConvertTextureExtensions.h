#pragma once

#include "Images/ImageInfo.h"
#include "Platform/Graphics/Texture2D.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Companion {

class ConvertTextureExtensions {
public:
    ConvertTextureExtensions() = delete;

    // A new RGBA texture without mipmaps holding the decoded image; with
    // `markNonReadable` its CPU copy is dropped once uploaded. Throws
    // InvalidDataException for bytes that are not a supported image (no
    // texture is made then). Main thread only; the caller owns the texture.
    static std::shared_ptr<Platform::Texture2D> CreateTextureFromBytes(std::span<const std::uint8_t> bytes,
                                                                       bool markNonReadable = true);
    static std::shared_ptr<Platform::Texture2D> CreateTextureFromBytes(const std::vector<std::uint8_t>& bytes,
                                                                       bool markNonReadable = true);

    // A readable texture's pixels as an image, top row first. Throws when
    // the texture is destroyed or not readable.
    static ImageInfo ToImageInfo(const Platform::Texture2D& texture);
};

} // namespace Companion

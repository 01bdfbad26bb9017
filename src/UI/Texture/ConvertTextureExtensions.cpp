/*
 * Copies pixels between decoded images and textures, a whole row at a time at four bytes per
 * pixel. Both directions turn the row order over, so an image made into a readable texture and
 * back keeps its top row on top.
 */
#include "UI/Texture/ConvertTextureExtensions.h"

#include "Images/ImageDecoder.h"

#include <cstring>

namespace Companion {

std::shared_ptr<Platform::Texture2D>
ConvertTextureExtensions::CreateTextureFromBytes(std::span<const std::uint8_t> bytes, bool markNonReadable) {
    const ImageInfo image = ImageDecoder::Decode(bytes);
    auto texture = Platform::Texture2D::Create(image.Width(), image.Height());
    // Rows go bottom first in a texture, top first in the image.
    const std::span<Platform::Color32> pixels = texture->GetPixelData();
    const auto rowBytes = static_cast<std::size_t>(image.Width()) * 4;
    const std::span<const std::uint8_t> data = image.Data();
    for (int row = 0; row < image.Height(); ++row) {
        // `pixels` is indexed in pixels but `data` in bytes. For a 2 x 3 image rowBytes is 8: row
        // 0 goes from byte 0 to pixel (3 - 1 - 0) * 2 = 4, and row 2 from byte 16 to pixel 0.
        std::memcpy(&pixels[static_cast<std::size_t>(image.Height() - 1 - row) * image.Width()],
                    &data[static_cast<std::size_t>(row) * rowBytes], rowBytes);
    }
    // Must follow the copy, as a non-readable texture gives up its pixels here; ToImageInfo would
    // then throw for it.
    texture->Apply(false, markNonReadable);
    return texture;
}

std::shared_ptr<Platform::Texture2D>
ConvertTextureExtensions::CreateTextureFromBytes(const std::vector<std::uint8_t>& bytes,
                                                 bool markNonReadable) {
    return CreateTextureFromBytes(std::span<const std::uint8_t>(bytes), markNonReadable);
}

ImageInfo ConvertTextureExtensions::ToImageInfo(const Platform::Texture2D& texture) {
    const std::span<const Platform::Color32> pixels = texture.GetPixelData();
    const auto rowBytes = static_cast<std::size_t>(texture.Width()) * 4;
    std::vector<std::uint8_t> data(rowBytes * static_cast<std::size_t>(texture.Height()));
    for (int row = 0; row < texture.Height(); ++row) {
        std::memcpy(&data[static_cast<std::size_t>(row) * rowBytes],
                    &pixels[static_cast<std::size_t>(texture.Height() - 1 - row) * texture.Width()],
                    rowBytes);
    }
    return ImageInfo(texture.Width(), texture.Height(), std::move(data));
}

} // namespace Companion

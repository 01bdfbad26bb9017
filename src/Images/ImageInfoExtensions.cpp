/*
 * Makes a texture from a decoded image by flipping its rows straight into the texture's pixel
 * memory and then applying them. The flip may use pool threads, but the call blocks until it is
 * finished.
 */
#include "Images/ImageInfoExtensions.h"

#include "Images/VerticalFlipJob.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/Exceptions.h"

#include <vector>

static_assert(sizeof(Platform::Color32) == 4, "the flip copies Color32 pixels as bytes");

namespace Companion {

std::shared_ptr<Platform::Texture2D> ImageInfoExtensions::ToTexture(const ImageInfo& info) {
    PLATFORM_ASSERT_MAIN_THREAD();
    const std::size_t rowSize = static_cast<std::size_t>(info.Width()) * 4;
    const std::size_t size = rowSize * static_cast<std::size_t>(info.Height());
    // Checked before the texture exists, so this throw has nothing to clean up. A 100 x 50 image
    // has rows of 400 bytes and needs 20,000.
    if (info.Data().size() < size) {
        throw Platform::ArgumentException("The data is shorter than width x height x 4 bytes.", "info");
    }
    std::shared_ptr<Platform::Texture2D> texture =
        Platform::Texture2D::Create(info.Width(), info.Height(), true);
    try {
        texture->SetFilterMode(Platform::FilterMode::Bilinear);
        // The job reads its own copy, as the engine's jobs need memory they own.
        std::vector<std::uint8_t> source(info.Data().begin(),
                                         info.Data().begin() + static_cast<std::ptrdiff_t>(size));
        std::span<Platform::Color32> pixels = texture->GetPixelData();
        VerticalFlipJob job{
            .Source = source,
            .Destination = {reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size_bytes()},
            .RowSize = static_cast<int>(rowSize),
            .Height = info.Height()};
        // Returns only when every row is copied, so `source` outlives its readers and Apply sees
        // the complete picture.
        job.Run();
        texture->Apply(true, false);
    } catch (...) {
        texture->Destroy();
        throw;
    }
    return texture;
}

} // namespace Companion

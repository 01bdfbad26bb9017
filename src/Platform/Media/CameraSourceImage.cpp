/*
 * Reads a picture file once, in the constructor, and keeps it as a shared frame that is not
 * changed after it is stored. A wish for luminance replaces that frame with a fuller copy, so
 * anyone still holding the earlier one sees no change. With no stream to run, the constructor does
 * all the decoding.
 */
#include "Platform/Media/CameraSourceImage.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Media/FrameLuminance.h"

#include <cstddef>
#include <cstring>
#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace Platform {

CameraSourceImage::CameraSourceImage(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, and the deleter frees the pixels
    // on every way out.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        throw IOException("Cannot read the camera image '" + path.string() + "': " + stbi_failure_reason());
    }

    // Files keep the top row first, textures the bottom row.
    auto frame = std::make_shared<CameraFrame>();
    frame->Width = width;
    frame->Height = height;
    frame->Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Color32);
    for (int row = 0; row < height; ++row) {
        // With a height of 3, file row 0 lands in frame row 2 and row 2 in row 0.
        std::memcpy(
            &frame->Pixels[static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(width)],
            pixels.get() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    _frame = std::move(frame);

    _device.Name = path.filename().string();
    _device.AvailableResolutions = std::vector<CameraResolution>{{width, height}};
}

void CameraSourceImage::SetLuminanceWanted(bool wanted) {
    // Luminance once made is kept, even when the wish is withdrawn.
    if (!wanted || !_frame->Luminance.empty()) {
        return;
    }
    auto frame = std::make_shared<CameraFrame>(*_frame);
    frame->Luminance.resize(frame->Pixels.size());
    ConvertFrameToLuminance(frame->Pixels, frame->Width, frame->Height, frame->Luminance);
    _frame = std::move(frame);
}

} // namespace Platform

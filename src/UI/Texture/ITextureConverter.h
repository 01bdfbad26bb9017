#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Graphics/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace Companion {

// Encoded images (PNG, JPEG ...) to textures and textures to PNG files.
// Main thread only; the caller owns every texture returned.
class ITextureConverter {
public:
    virtual ~ITextureConverter() = default;

    // Fails with the decoder's error for bytes that are not an image, and
    // with OperationCanceledException when the token is cancelled first.
    virtual Platform::Task<std::shared_ptr<Platform::Texture2D>>
    CreateTextureFromBytesAsync(std::vector<std::uint8_t> bytes,
                                Platform::CancellationToken cancellationToken = {}) = 0;
    // As above; the bytes are copied at the call.
    virtual Platform::Task<std::shared_ptr<Platform::Texture2D>>
    CreateTextureFromMemoryAsync(std::span<const std::uint8_t> bytes,
                                 Platform::CancellationToken cancellationToken = {}) = 0;
    // Fails with FileNotFoundException (message: the path) when there is no
    // file, before anything is read.
    virtual Platform::Task<std::shared_ptr<Platform::Texture2D>>
    CreateTextureFromFileAsync(std::filesystem::path filePath,
                               Platform::CancellationToken cancellationToken = {}) = 0;
    // Encodes the texture as PNG at the call and writes it to `savePath`,
    // replacing any file there. A texture that reads as none throws
    // NullReferenceException ("texture") at the call.
    virtual Platform::Task<> SaveTextureToFileAsync(const Platform::TextureHandle& texture,
                                                    std::filesystem::path savePath,
                                                    Platform::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Companion

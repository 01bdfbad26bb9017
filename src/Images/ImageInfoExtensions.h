#pragma once

#include "Images/ImageInfo.h"
#include "Platform/Graphics/Texture2D.h"

#include <memory>

namespace Companion {

class ImageInfoExtensions {
public:
    ImageInfoExtensions() = delete;

    // A new bilinear RGBA texture with a full mip chain, kept readable,
    // holding `info` turned bottom row first. Main thread only; the caller
    // owns the texture. Data shorter than width × height × 4 throws
    // ArgumentException ("info") before anything is made; a texture that
    // fails half-way is destroyed before the error goes on.
    static std::shared_ptr<Platform::Texture2D> ToTexture(const ImageInfo& info);
};

} // namespace Companion

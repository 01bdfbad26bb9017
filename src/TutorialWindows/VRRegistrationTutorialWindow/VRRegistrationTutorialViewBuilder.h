#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Scene/GameObject.h"

#include <filesystem>
#include <memory>

namespace Companion {

// The headset activation window's view asset, "VRRegistrationTutorialView":
// a glow at the top, the headset picture inside breathing rings, the text
// of the state, its buttons and "Continue without bonus". Main thread only,
// while the catalogue is filled.
class VRRegistrationTutorialViewBuilder {
public:
    VRRegistrationTutorialViewBuilder() = delete;

    static constexpr const char* PicturePath = "pictures/HeadsetActivation.png";

    // Registers Build under "VRRegistrationTutorialView"; the picture is read
    // from the catalogue's folder once, at the first build.
    static void Register(Platform::AssetCatalogue& catalogue);
    // `picture` may be none: the rings then breathe around nothing.
    static void Build(Platform::GameObject& root, const std::shared_ptr<Platform::Texture2D>& picture);
    // The picture from `assetsFolder`; none (logged by the caller's absence
    // of a picture) when it cannot be read.
    static std::shared_ptr<Platform::Texture2D> LoadPicture(const std::filesystem::path& assetsFolder);
};

} // namespace Companion

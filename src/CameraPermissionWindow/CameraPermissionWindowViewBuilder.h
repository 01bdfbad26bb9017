#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The camera-permission window's view asset, "CameraPermissionWindowView":
// the glow, the icon and text slots of the three looks, the allow or
// settings button and "Back to start". Main thread only.
class CameraPermissionWindowViewBuilder {
public:
    CameraPermissionWindowViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

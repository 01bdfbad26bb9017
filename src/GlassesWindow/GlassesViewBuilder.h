#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The camera window's view asset, "GlassesView": the camera picture
// full-bleed under a tint, the scrim with the square viewfinder, its corner
// frame and the three status icons. Main thread only.
class GlassesViewBuilder {
public:
    GlassesViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

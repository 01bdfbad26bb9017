/*
 * Registers a recipe for the music window with the asset catalogue and builds its objects in code.
 */
#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The "MusicView" asset.
struct MusicViewBuilder {
    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

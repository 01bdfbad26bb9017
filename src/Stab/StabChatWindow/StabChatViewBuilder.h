/*
 * Declares the chat view's asset builder: Register offers Build to the catalogue, and Build fills
 * the given root.
 */
#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The "StabChatView" asset.
struct StabChatViewBuilder {
    static constexpr int InitialBottomPadding = 224;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

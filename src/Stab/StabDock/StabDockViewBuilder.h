#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The demonstration dock's view asset, "StabDockView": the dock's bar with
// home, chat, music and tasks. Main thread only, while the catalogue is
// filled.
class StabDockViewBuilder {
public:
    StabDockViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The loading screen's view asset, "LoadingScreenView": the gold emblem
// (a spike up, a diamond, a spike down) over "Getting ready", and the
// hidden failed look: a message and a Retry button. Main thread only, while
// the catalogue is filled.
class LoadingScreenViewBuilder {
public:
    LoadingScreenViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

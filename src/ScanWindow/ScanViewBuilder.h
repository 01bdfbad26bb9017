#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The scan overlay's view asset, "ScanView": the status text under the
// viewfinder and the round close button near the foot. Main thread only.
class ScanViewBuilder {
public:
    ScanViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

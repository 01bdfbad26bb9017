#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The feature page's view asset, "FeatureWindowView", with one authored
// page per feature (Promotion, VR, Hot). Main thread only, while the
// catalogue is filled.
class FeatureWindowViewBuilder {
public:
    FeatureWindowViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

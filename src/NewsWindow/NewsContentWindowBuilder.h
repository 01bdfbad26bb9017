#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The news page's view asset, "NewsContentWindow". Main thread only, while
// the catalogue is filled.
class NewsContentWindowBuilder {
public:
    NewsContentWindowBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The documents page's view asset, "MainPolicyView": the close button,
// the title "Documents" and one surface row per document. Main thread only.
class MainPolicyViewBuilder {
public:
    MainPolicyViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The deletion popup's view asset, "DeletePopupView": a scrim and a raised
// card asking "Delete account?" with "Delete" and "Cancel". Main thread only.
class DeletePopupViewBuilder {
public:
    DeletePopupViewBuilder() = delete;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

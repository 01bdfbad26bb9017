#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The home window's view asset, "MainWindowView": the partner header, the
// greetings zone, the features pager with its dots and hint arrow. Main
// thread only, while the catalogue is filled.
class MainWindowViewBuilder {
public:
    MainWindowViewBuilder() = delete;

    // The height of the home content; the feed starts below it.
    static constexpr float ContentHeight = 1160;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

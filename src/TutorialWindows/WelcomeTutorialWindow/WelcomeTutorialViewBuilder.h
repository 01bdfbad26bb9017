#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The welcome screen's view asset, "WelcomeTutorialView": a gold spike at
// the top, the video on a card with a short greeting, the continue button
// at the foot. Main thread only, while the catalogue is filled.
class WelcomeTutorialViewBuilder {
public:
    WelcomeTutorialViewBuilder() = delete;

    static constexpr float PikeMoveDelta = 240;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

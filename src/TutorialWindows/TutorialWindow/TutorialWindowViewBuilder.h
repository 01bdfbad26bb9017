#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

#include <filesystem>

namespace Companion {

// The step tutorial's view asset, "TutorialWindowView": the step counter
// at the top right, a phone playing the step's clip, the step's text and
// the continue button, for the six steps of the tutorial configuration.
// Main thread only, while the catalogue is filled.
class TutorialWindowViewBuilder {
public:
    TutorialWindowViewBuilder() = delete;

    static constexpr float PhoneHeightDelta = 200;

    // Registers Build under "TutorialWindowView", the clips read from the
    // catalogue's folder.
    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root, const std::filesystem::path& assetsFolder);
};

} // namespace Companion

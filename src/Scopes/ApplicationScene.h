#pragma once

#include "Platform/Assets/AssetCatalogue.h"

#include <filesystem>
#include <string_view>

namespace Companion {

class ApplicationScene {
public:
    ApplicationScene() = delete;

    static constexpr std::string_view Key = "Application";

    // Registers the scene "Application" in `catalogue`: a root object
    // carrying MainGameScope, the user-interface canvas with the root scroll
    // view (scrolling the user-interface root, whose first child is the
    // full-screen windows' container) and, fixed above it, the dock's and
    // the overlays' containers, and the media player that plays videos from
    // `catalogue`'s folder and the persistent data folder. Main thread, at
    // start-up before anything loads.
    static void Register(Platform::AssetCatalogue& catalogue);

    // The builder Register uses.
    static void Build(Platform::Scene& scene, const std::filesystem::path& assetsFolder);
};

} // namespace Companion

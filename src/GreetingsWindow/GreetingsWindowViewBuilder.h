#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/GameObject.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Companion {

// The first screen's view asset, "GreetingsWindowView": the environment
// background full-bleed, the pager of environment cards with its page
// dots, the hint arrow, "Scan QR code" and "Privacy policy". The
// backgrounds are the PNG files of assets/greetings. Main thread only.
class GreetingsWindowViewBuilder {
public:
    GreetingsWindowViewBuilder() = delete;

    // The environments, in page order: name and background file.
    struct Environment {
        const char* Name;
        const char* File;
    };
    static const std::vector<Environment>& Environments();

    static void Register(Platform::AssetCatalogue& catalogue);
    // `backgrounds`: one per environment (none where a file is missing);
    // `arrowSprite`: the hint arrow's picture.
    static void Build(Platform::GameObject& root,
                      const std::vector<std::shared_ptr<Platform::Sprite>>& backgrounds,
                      const std::shared_ptr<Platform::Sprite>& arrowSprite = nullptr);
};

} // namespace Companion

#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The casinos tab's view asset ("CasinoView") and its card template. Main
// thread only.
class CasinoViewBuilder {
public:
    CasinoViewBuilder() = delete;

    static constexpr float CardHeight = 400;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
    // One partner card (CasinoItem), for the card factory.
    static void BuildCard(Platform::GameObject& card);
};

} // namespace Companion

#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The feed window's view asset, "FeedWindowView", and its card template:
// a "News" heading, the filter chips and the cards below the home content.
// Main thread only.
class FeedWindowViewBuilder {
public:
    FeedWindowViewBuilder() = delete;

    static constexpr float CardWidth = 984;
    static constexpr float PictureWidth = 920;
    static constexpr float PictureHeight = 518;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
    // One card, filled in by FeedItem::InitializeAsync.
    static void BuildCard(Platform::GameObject& card);
};

} // namespace Companion

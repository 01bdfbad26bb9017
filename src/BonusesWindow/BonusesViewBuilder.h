#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The bonuses tab's view asset ("BonusesView"), the bonus card template and
// the description row template. Main thread only.
class BonusesViewBuilder {
public:
    BonusesViewBuilder() = delete;

    static constexpr float SubheaderMaxSize = 200;
    static constexpr float CardClosedHeight = 360;
    static constexpr float CardWidth = 984;
    static constexpr float DescriptionRowHeight = 64;

    static void Register(Platform::AssetCatalogue& catalogue);
    static void Build(Platform::GameObject& root);
    // One bonus card (BonusItemView with its BonusItemScope), for the card
    // factory.
    static void BuildCard(Platform::GameObject& card);
    // One description row (BonusItemDescription).
    static void BuildDescriptionRow(Platform::GameObject& row);
};

} // namespace Companion

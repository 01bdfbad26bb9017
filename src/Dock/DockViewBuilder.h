#pragma once

#include "Dock/DockView.h"
#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"
#include "Utils/EDockCategory.h"

#include <vector>

namespace Companion {

// The dock's view assets: a surface band along the bottom edge, 208 high,
// with a hairline on top and a soft shadow, holding one tab per category
// (icon over caption on an accent pill when selected). Main thread only,
// while the catalogue is filled.
class DockViewBuilder {
public:
    DockViewBuilder() = delete;

    static constexpr float MaskWidth = 136;
    static constexpr float MaskHeight = 144;

    // Registers the signed-in bar under "DockView".
    static void Register(Platform::AssetCatalogue& catalogue);
    // The signed-in bar's tabs: home, bonuses, chat, casinos.
    static void Build(Platform::GameObject& root);
    // The bar's objects for `categories`, in order; the view component is
    // added by the caller (a DockView or a class derived from it).
    static DockView::Parts BuildBar(Platform::GameObject& root, const std::vector<EDockCategory>& categories);
};

} // namespace Companion

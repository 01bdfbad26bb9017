#pragma once

#include "FAQWindow/FAQInfo.h"
#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

#include <vector>

namespace Companion {

// The FAQ list's view asset ("FAQView", with the authored entries) and the
// entry page's ("FAQContentView"). Main thread only, while the catalogue is
// filled.
class FAQViewBuilder {
public:
    FAQViewBuilder() = delete;

    // The questions and answers the list shows, in order.
    static const std::vector<FAQInfo>& Entries();

    static void Register(Platform::AssetCatalogue& catalogue);
    static void BuildList(Platform::GameObject& root);
    static void BuildContent(Platform::GameObject& root);
};

} // namespace Companion

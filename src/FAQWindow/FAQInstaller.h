#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The FAQ list (IFAQ) and the FAQ entry page (IFAQContent) in the scene
// scope, one model each for the scene.
class FAQInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The news page in the scene scope: INewsContent (one model for the scene),
// its presenter and its view.
class NewsWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

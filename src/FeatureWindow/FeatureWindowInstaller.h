#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The feature page in the scene scope: IFeatureWindow (one model for the
// scene), its presenter and its view.
class FeatureWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

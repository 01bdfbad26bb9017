#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// Registers the demonstration task creator window.
class StabTaskCreatorWindowInstaller final : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

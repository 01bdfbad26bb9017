/*
 * Declares the installer class whose Install override receives the container builder.
 */
#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

class MusicWindowInstaller final : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

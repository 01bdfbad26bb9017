#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The QR-camera window in the scene scope: GlassesWindow as IGlassesWindow
// (one for the scene), a GlassesPresenter per opening, GlassesView.
class GlassesInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

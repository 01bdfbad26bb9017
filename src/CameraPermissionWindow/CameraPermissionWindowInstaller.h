#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The camera-permission window in the scene scope: CameraPermissionWindow
// as ICameraPermissionWindow (one for the scene), a presenter per opening,
// CameraPermissionWindowView.
class CameraPermissionWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The scan overlay in the scene scope: ScanWindow as IScanWindow (one for
// the scene), a ScanWindowPresenter per opening, ScanView.
class ScanWindowInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

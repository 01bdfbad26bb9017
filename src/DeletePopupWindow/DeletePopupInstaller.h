#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The deletion popup in the scene scope: DeletePopup as IDeletePopup (one
// for the scene), a DeletePopupPresenter per opening, DeletePopupView.
class DeletePopupInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion

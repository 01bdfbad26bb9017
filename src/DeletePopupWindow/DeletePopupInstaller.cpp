/*
 * Registers the deletion popup's parts with the container.
 */
#include "DeletePopupWindow/DeletePopupInstaller.h"

#include "DeletePopupWindow/DeletePopup.h"
#include "DeletePopupWindow/DeletePopupPresenter.h"
#include "DeletePopupWindow/DeletePopupView.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void DeletePopupInstaller::Install(Platform::ContainerBuilder& builder) {
    // The type order matters: interface, model, presenter, view. The presenter must be written
    // against the same interface and view that are named here.
    ContainerWindowExtensions::RegisterWindow<IDeletePopup, DeletePopup, DeletePopupPresenter,
                                              DeletePopupView>(&builder);
}

} // namespace Companion

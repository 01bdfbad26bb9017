/*
 * Registers the feature page's model, presenter and view as one window; the template arguments go
 * interface, model, presenter, view.
 */
#include "FeatureWindow/FeatureWindowInstaller.h"

#include "FeatureWindow/FeatureWindow.h"
#include "FeatureWindow/FeatureWindowPresenter.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void FeatureWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IFeatureWindow, FeatureWindow, FeatureWindowPresenter,
                                              FeatureWindowView>(&builder);
}

} // namespace Companion

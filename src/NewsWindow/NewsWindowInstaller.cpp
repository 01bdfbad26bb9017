/*
 * Passes the news interface, model, presenter and view to the shared window registration in one
 * call, so the four are bound together.
 */
#include "NewsWindow/NewsWindowInstaller.h"

#include "NewsWindow/NewsContent.h"
#include "NewsWindow/NewsContentPresenter.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void NewsWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<INewsContent, NewsContent, NewsContentPresenter,
                                              NewsContentWindow>(&builder);
}

} // namespace Companion

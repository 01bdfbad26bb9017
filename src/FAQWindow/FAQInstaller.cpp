/*
 * Ties each FAQ model interface to its model, presenter and view; the template arguments of
 * RegisterWindow have to stay in that order.
 */
#include "FAQWindow/FAQInstaller.h"

#include "FAQWindow/FAQ.h"
#include "FAQWindow/FAQPresenters.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void FAQInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IFAQ, FAQ, FAQPresenter, FAQView>(&builder);
    ContainerWindowExtensions::RegisterWindow<IFAQContent, FAQContent, FAQContentPresenter, FAQContentView>(
        &builder);
}

} // namespace Companion

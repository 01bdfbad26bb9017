/*
 * Declares the state that shows one FAQ entry, along with the payload that carries the entry to
 * it.
 */
#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Dock/IDock.h"
#include "FAQWindow/IFAQContent.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

struct FAQCategoryStatePayload {
    // The member has the same name as its type, so the type is written with its namespace to keep
    // the two apart.
    Companion::FAQInfo FAQInfo;
};

// One FAQ entry over the still open FAQ list.
class FAQCategoryState final : public Veltrane::State<IApplicationUI, FAQCategoryStatePayload> {
public:
    using Payload = FAQCategoryStatePayload;
    using Inject = Platform::Dependencies<IDock, IWindowService, IApplicationUI, IRootsRectProvider,
                                          IFAQContent, ILogger>;

    // The parameters come in the same order as the types in Inject. A null argument throws.
    FAQCategoryState(std::shared_ptr<IDock> dock, std::shared_ptr<IWindowService> windowService,
                     std::shared_ptr<IApplicationUI> applicationUI,
                     std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                     std::shared_ptr<IFAQContent> faqContent, std::shared_ptr<ILogger> logger);

protected:
    // Runs until back or a dock category is chosen; a failed opening is rethrown to the caller.
    Platform::Task<> ExecuteAsync(Payload payload, Platform::CancellationToken cancellationToken) override;
    // Starts closing the entry page ("Failed to close faq content").
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IDock> _dock;
    std::shared_ptr<IWindowService> _windowService;
    // Weak, so this state does not keep the application UI alive; ExecuteAsync locks it before
    // use.
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IFAQContent> _faqContent;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "NewsWindow/INewsContent.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Scene/Ref.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

struct NewsWindowStatePayload {
    int NewsId = 0;
};

// One news item over the home and feed windows, with the dock closed.
class NewsWindowState final : public Veltrane::State<IApplicationUI, NewsWindowStatePayload> {
public:
    using Payload = NewsWindowStatePayload;
    using Inject =
        Platform::Dependencies<IWindowService, IApplicationUI, IRootsRectProvider, INewsContent, ILogger>;

    NewsWindowState(std::shared_ptr<IWindowService> windowService,
                    std::shared_ptr<IApplicationUI> applicationUI,
                    const std::shared_ptr<IRootsRectProvider>& rootsRectProvider,
                    std::shared_ptr<INewsContent> news, std::shared_ptr<ILogger> logger);

protected:
    // Opens the page while the item loads, listening for back from the
    // start: back goes back at once (cancelling a load still running); a
    // load that fails leaves the page in its failed look until back.
    Platform::Task<> ExecuteAsync(Payload payload, Platform::CancellationToken cancellationToken) override;
    // Starts closing the page when it is open ("Cannot close news content").
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Task<> LoadContent(int id, Platform::CancellationToken token);

    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    Platform::Ref<Platform::RectTransform> _root;
    std::shared_ptr<INewsContent> _news;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

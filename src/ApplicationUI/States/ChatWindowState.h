#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Chat/IChat.h"
#include "Dock/IDock.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

// The support chat tab.
class ChatWindowState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IWindowService, IApplicationUI, IRootsRectProvider, ILogger, IDock>;

    ChatWindowState(std::shared_ptr<IWindowService> windowService,
                    std::shared_ptr<IApplicationUI> applicationUI,
                    std::shared_ptr<IRootsRectProvider> rootsRectProvider, std::shared_ptr<ILogger> logger,
                    std::shared_ptr<IDock> dock);

protected:
    // Opens the chat, then starts its model.
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Closes the model's opening, then starts closing the window.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IWindowService> _windowService;
    std::weak_ptr<IApplicationUI> _applicationUI;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IDock> _dock;
    // The model the last opening returned.
    std::shared_ptr<IChat> _chat;
};

} // namespace Companion

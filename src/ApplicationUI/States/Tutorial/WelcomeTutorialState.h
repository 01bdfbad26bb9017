#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "TutorialWindows/WelcomeTutorialWindow/IWelcomeTutorial.h"
#include "UI/Common/IRootsRectProvider.h"
#include "UI/Window/IWindowService.h"
#include "Veltrane/State.h"
#include "VideoPlayer/IVideoPlayer.h"

#include <memory>

namespace Companion {

// The welcome video after a first sign-in: shows the scene's media player
// and leads on to the step tutorial at the first continue pressed during
// this visit. Main thread only.
class WelcomeTutorialState final : public Veltrane::State<IApplicationUI> {
public:
    using Inject = Platform::Dependencies<IApplicationUI, IWindowService, IRootsRectProvider, IVideoPlayer,
                                          IWelcomeTutorial, ILogger>;

    WelcomeTutorialState(std::shared_ptr<IApplicationUI> applicationTutorial,
                         std::shared_ptr<IWindowService> windowService,
                         std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                         std::shared_ptr<IVideoPlayer> videoPlayer,
                         std::shared_ptr<IWelcomeTutorial> welcomeTutorial, std::shared_ptr<ILogger> logger);

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;
    // Starts the window's closing, then stops the video.
    Platform::Task<> ExitAsync(Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IApplicationUI> _applicationTutorial;
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<IRootsRectProvider> _rootsRectProvider;
    std::shared_ptr<IVideoPlayer> _videoPlayer;
    std::shared_ptr<IWelcomeTutorial> _welcomeTutorial;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

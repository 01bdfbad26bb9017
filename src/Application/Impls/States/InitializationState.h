#pragma once

// The first state of the application machine: sets the frame rate, waits
// for the localisation, seeds the demonstration tokens, loads the scene
// "Application" with its scope as a child of the application-wide scope,
// hands the user-interface machine to the facade and asks for
// AuthenticationState. Main thread only.

#include "Application/IApplication.h"
#include "Application/IStabQRConfig.h"
#include "ApplicationUIScopeFacade/IApplicationUIScopeFacade.h"
#include "Common/Preferences/IPreferences.h"
#include "Common/SceneLoader/ISceneLoader.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Device/Screen.h"
#include "Platform/Scene/GameObject.h"
#include "Veltrane/State.h"

#include <memory>
#include <string_view>

namespace Companion {

class InitializationState final : public Veltrane::State<IApplication> {
public:
    static constexpr std::string_view MainSceneName = "Application";

    using Inject = Platform::Dependencies<IApplication, Platform::LifetimeScope, ISceneLoader,
                                          IApplicationUIScopeFacade, ILogger, IPreferences, IStabQRConfig>;

    // `parentScope` is the application-wide scope that registers this state;
    // the machine is held weakly, since the machine holds its states.
    InitializationState(std::shared_ptr<IApplication> application,
                        std::shared_ptr<Platform::LifetimeScope> parentScope,
                        std::shared_ptr<ISceneLoader> sceneLoader,
                        std::shared_ptr<IApplicationUIScopeFacade> applicationUIScopeFacade,
                        std::shared_ptr<ILogger> logger, std::shared_ptr<IPreferences> preferences,
                        std::shared_ptr<IStabQRConfig> stabQRConfig);

    // The frame rate to aim for on `refreshRate`: its ceiling, at least 30;
    // 30 for a rate that is not a number or infinite, the largest int for one
    // beyond the int range.
    static int GetMaxFrameRate(Platform::RefreshRate refreshRate);
    // The same for the display's current mode.
    static int GetMaxFrameRate();

protected:
    Platform::Task<> ExecuteAsync(Platform::CancellationToken cancellationToken) override;

private:
    void SeedStabTokens();
    // Builds the scopes the loaded scene carries, each as a child of the
    // nearest scope above it, the top ones of `_parentScope`.
    void BuildSceneScopes(Platform::Scene& scene);
    std::shared_ptr<Platform::LifetimeScope> FindSceneScope(Platform::Scene& scene) const;

    std::weak_ptr<IApplication> _application;
    std::shared_ptr<Platform::LifetimeScope> _parentScope;
    std::shared_ptr<ISceneLoader> _sceneLoader;
    std::shared_ptr<IApplicationUIScopeFacade> _applicationUIScopeFacade;
    std::shared_ptr<IPreferences> _preferences;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IStabQRConfig> _stabQRConfig;
    SceneInstance _applicationUIScene;
};

} // namespace Companion

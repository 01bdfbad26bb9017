/*
 * Takes the application from its start to the point where the user-interface machine can receive
 * requests. The order in ExecuteAsync matters: the scene's scopes have to be built before
 * FindSceneScope can find one, and the machine is resolved from the scope found. When the scope or
 * the machine is missing, the pass logs an error and ends, with the facade left unfilled and no
 * next state requested.
 */
#include "Application/Impls/States/InitializationState.h"

#include "Application/Impls/States/AuthenticationState.h"
#include "Common/Preferences/PreferencesExtensions.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Device/FrameRate.h"
#include "Platform/Device/Localization.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Utils/Data/StabQRTokens.h"
#include "Utils/SavePath.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <utility>

namespace Companion {

namespace {

constexpr int MinimumFrameRate = 30;

// Builds the scope of every ScopeOwner at or below `object` that has none,
// as a child of the nearest scope above it.
void BuildScopes(Platform::GameObject& object, Platform::IObjectResolver& parent) {
    // Owners on the same object are siblings: they are built on `parent`, and the scope of the
    // last one becomes the parent for the children.
    Platform::IObjectResolver* nearest = &parent;
    for (Platform::ScopeOwner* owner : object.GetComponents<Platform::ScopeOwner>()) {
        // An owner that already has a scope keeps it, yet still serves as the parent for what lies
        // below, so a repeated pass builds nothing twice.
        if (owner->Scope() == nullptr) {
            owner->BuildScope(parent);
        }
        nearest = owner->Scope().get();
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        BuildScopes(object.GetChild(index), *nearest);
    }
}

} // namespace

InitializationState::InitializationState(std::shared_ptr<IApplication> application,
                                         std::shared_ptr<Platform::LifetimeScope> parentScope,
                                         std::shared_ptr<ISceneLoader> sceneLoader,
                                         std::shared_ptr<IApplicationUIScopeFacade> applicationUIScopeFacade,
                                         std::shared_ptr<ILogger> logger,
                                         std::shared_ptr<IPreferences> preferences,
                                         std::shared_ptr<IStabQRConfig> stabQRConfig)
    : _application(application), _parentScope(std::move(parentScope)), _sceneLoader(std::move(sceneLoader)),
      _applicationUIScopeFacade(std::move(applicationUIScopeFacade)), _preferences(std::move(preferences)),
      _logger(std::move(logger)), _stabQRConfig(std::move(stabQRConfig)) {}

int InitializationState::GetMaxFrameRate(Platform::RefreshRate refreshRate) {
    // The ceiling keeps a fractional rate from being cut: 59.94 gives 60, while 24 stays 24 and is
    // raised to 30 at the end.
    const float ceiling = std::ceil(static_cast<float>(refreshRate.Value()));
    // Tested before the cast below, since converting an infinite value or one that is not a number
    // to int is undefined.
    if (std::isnan(ceiling) || std::isinf(ceiling)) {
        return MinimumFrameRate;
    }
    // The largest int, 2147483647, becomes 2147483648 as a float, so `>=` catches the first value
    // that no longer fits; the next float below it, 2147483520, still converts.
    if (ceiling >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return std::max(MinimumFrameRate, static_cast<int>(ceiling));
}

int InitializationState::GetMaxFrameRate() {
    return GetMaxFrameRate(Platform::Screen::CurrentResolution().refreshRateRatio);
}

Platform::Task<> InitializationState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    Platform::SetTargetFrameRate(GetMaxFrameRate());

    Platform::Task<> localization = Platform::Localization::InitializationOperation();
    co_await localization;
    Platform::Task<Platform::Locale> locale = Platform::Localization::SelectedLocaleAsync();
    [[maybe_unused]] const Platform::Locale selected = co_await locale;

    // Done before AuthenticationState is requested, because that state compares the stored access
    // token with this list.
    SeedStabTokens();

    Platform::Task<SceneInstance> loading = _sceneLoader->LoadSceneAsync(
        std::string(MainSceneName), Platform::LoadSceneMode::Single, true, cancellationToken);
    _applicationUIScene = co_await loading;

    Platform::Scene* scene = _applicationUIScene.Scene();
    if (scene != nullptr) {
        BuildSceneScopes(*scene);
    }
    const std::shared_ptr<Platform::LifetimeScope> sceneScope =
        scene != nullptr ? FindSceneScope(*scene) : nullptr;
    if (sceneScope == nullptr) {
        _logger->Error("Container in scene 'Application' not found", nullptr, this);
        co_return;
    }
    std::shared_ptr<IApplicationUI> applicationUI;
    try {
        applicationUI = sceneScope->Resolve<IApplicationUI>();
    } catch (...) {
        // Reported below, like a scope without the machine.
    }
    if (applicationUI == nullptr) {
        _logger->Error(fmt::format("Resolve '{0}' failed", Platform::KeyOf<IApplicationUI>()->FullName),
                       nullptr, this);
        co_return;
    }
    // The facade is filled before the transition is requested: AuthenticationState fails when it
    // finds no machine there.
    _applicationUIScopeFacade->SetApplicationUI(std::move(applicationUI));
    _applicationUIScopeFacade->SetScope(sceneScope);
    if (const std::shared_ptr<IApplication> application = _application.lock()) {
        application->RequestTransition<AuthenticationState>();
    }
}

void InitializationState::SeedStabTokens() {
    StabQRTokens tokens;
    for (const std::string* token :
         {&_stabQRConfig->QRStabTokenFirst(), &_stabQRConfig->QRStabTokenSecond()}) {
        if (!token->empty()) {
            tokens.Tokens.push_back(*token);
        }
    }
    // The presence of the key decides, not its content: a list shortened by DeleteAccountState,
    // even to nothing, is left alone, so a deleted token does not return at the next start.
    if (_preferences->Has(SavePath::StabQRs)) {
        return;
    }
    // An empty list would stay stored for good and hide tokens configured later.
    if (tokens.Tokens.empty()) {
        _logger->Warning("No demonstration tokens are configured", nullptr, this);
        return;
    }
    PreferencesExtensions::Set(_preferences.get(), SavePath::StabQRs, tokens);
}

void InitializationState::BuildSceneScopes(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.GetRootGameObjects()) {
        BuildScopes(*root, *_parentScope);
    }
}

std::shared_ptr<Platform::LifetimeScope> InitializationState::FindSceneScope(Platform::Scene& scene) const {
    // Roots are tried in order, with one owner looked at in each; a root whose owner has no scope
    // or a disposed one is passed over, and null means that none qualified.
    for (Platform::GameObject* root : scene.GetRootGameObjects()) {
        if (const auto* owner = root->GetComponentInChildren<Platform::ScopeOwner>(true)) {
            if (owner->Scope() != nullptr && !owner->Scope()->IsDisposed()) {
                return owner->Scope();
            }
        }
    }
    return nullptr;
}

} // namespace Companion

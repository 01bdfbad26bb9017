#pragma once

// The application-wide container scope: built once when the player starts,
// before the first scene, and disposed when the application ends. Its
// installers, then its configuration assets, then its own services; the
// application machine starts when it is built.
//
//   ProjectScope project(engine, ProjectScope::LoadConfigObjects({shipped, user}));
//   std::shared_ptr<Platform::LifetimeScope> scope = project.Build();
//   ... run frames ...
//   scope->Dispose();
//
// Main thread only.

#include "Platform/Assets/AssetSystem.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Storage/ApplicationFocus.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Scopes/ConfigObject.h"
#include "Scopes/IScopeInstaller.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Companion {

class ProjectScope {
public:
    // The player's objects the application's services are built on; each
    // must stay alive until the scope is disposed.
    struct Engine {
        std::shared_ptr<Platform::Storage::PlayerSettings> Settings;
        std::shared_ptr<Platform::Storage::ApplicationFocus> Focus;
        std::shared_ptr<Platform::AssetSystem> AssetSystem;
    };

    // Throws ArgumentNullException naming the first missing engine object.
    ProjectScope(Engine engine, std::vector<ConfigObject> configObjects);

    // Every configuration asset, its defaults overlaid by
    // `<folder>/<asset name>.json` of each folder in order (later folders
    // win); refused files are logged on the engine log and skipped.
    static std::vector<ConfigObject> LoadConfigObjects(const std::vector<std::filesystem::path>& folders);

    // A new installer object per entry, in the scope's order.
    std::vector<std::unique_ptr<IScopeInstaller>> GetInstallers() const;

    // Adds every registration of the scope to `builder`; an installer that
    // throws aborts it.
    void Configure(Platform::ContainerBuilder& builder) const;

    // Configures and builds the scope: the logger is set to Information and
    // the application machine is initialised and started. The caller owns the
    // scope and disposes it at the end. Build failures propagate.
    std::shared_ptr<Platform::LifetimeScope> Build() const;

private:
    void RegisterEngine(Platform::ContainerBuilder& builder) const;
    void RegisterConfigObjects(Platform::ContainerBuilder& builder) const;
    void BindServices(Platform::ContainerBuilder& builder) const;

    Engine _engine;
    std::vector<ConfigObject> _configObjects;
};

} // namespace Companion

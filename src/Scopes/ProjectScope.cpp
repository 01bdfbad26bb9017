/*
 * Assembles the application-wide container from three sources: the engine objects given to the
 * constructor, the installers' registrations and the configuration assets. LoadConfigObjects turns
 * asset files into ConfigObjects, which the caller passes to the constructor; Build then runs
 * Configure on a fresh builder and returns the built scope. Configure registers the engine objects
 * first, then runs the installers, and ends with the configuration and the scope's own services. A
 * missing configuration asset does not stop the build but leads to a warning once the container
 * exists.
 */
#include "Scopes/ProjectScope.h"

#include "Application/ApplicationInstaller.h"
#include "Application/IStabQRConfig.h"
#include "Application/Impls/StabQRConfig.h"
#include "ApplicationUIScopeFacade/ApplicationUIScopeFacade.h"
#include "Common/AssetsProvider/AssetsProviderInstaller.h"
#include "Common/Preferences/PreferencesInstaller.h"
#include "Common/SceneLoader/SceneLoaderInstaller.h"
#include "Common/Sql/SqlProjectInstaller.h"
#include "Db/ConfigurationLoader.h"
#include "Images/ImagesProjectInstaller.h"
#include "Logger/ILogger.h"
#include "Logger/LoggerInstaller.h"
#include "PermissionService/PermissionService.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/PushClient.h"
#include "Server/ServerInstaller.h"
#include "Services/AppTransparencyService/AppTransparencyService.h"
#include "Services/Browser/Browser.h"
#include "Services/PartnersService/PartnersService.h"
#include "Services/PushMessaging/PushMessagingService.h"
#include "Services/SettingsOpener/SettingsOpener.h"
#include "TextureProvider/TextureProviderProjectInstaller.h"
#include "UI/Texture/IntervalTextureConverter.h"
#include "WebView/WebViewInstaller.h"

#include <algorithm>
#include <utility>

namespace Companion {

ProjectScope::ProjectScope(Engine engine, std::vector<ConfigObject> configObjects)
    : _engine(std::move(engine)), _configObjects(std::move(configObjects)) {
    // The checks read the members because the parameter has already been moved from. They run in
    // this order, so if both Focus and AssetSystem are null, the exception names "focus".
    Platform::ThrowIfNull(_engine.Settings, "settings");
    Platform::ThrowIfNull(_engine.Focus, "focus");
    Platform::ThrowIfNull(_engine.AssetSystem, "assetSystem");
}

std::vector<ConfigObject> ProjectScope::LoadConfigObjects(const std::vector<std::filesystem::path>& folders) {
    const ConfigurationLoader loader(folders);
    const ConfigurationAssets assets = loader.LoadAll();
    // Entries taken from assets become missing objects when their pointer is null. The last one is
    // loaded separately by its asset name and wrapped in a new shared_ptr, so it is never missing.
    // A new configuration asset needs an entry here, under each interface its users ask for.
    return {
        ConfigObject::Of<TutorialConfig, ITutorialConfig>(assets.Tutorial),
        ConfigObject::Of<GreetingsScreenParameters, IGreetingsScreenParameters>(assets.GreetingsScreen),
        ConfigObject::Of<ScanParameters, IScanParameters>(assets.Scan),
        ConfigObject::Of<MusicConfig, IMusicConfig>(assets.Music),
        ConfigObject::Of<MediaPathConfig, IMediaPathConfig>(assets.MediaPaths),
        ConfigObject::Of<MainWindowConfig, IMainWindowConfig>(assets.MainWindow),
        ConfigObject::Of<GlassesParameters, IGlassesParameters>(assets.Glasses),
        ConfigObject::Of<ChatParameters, IChatParameters>(assets.Chat),
        ConfigObject::Of<CameraPermissionWindowConfig, ICameraPermissionWindowConfig>(
            assets.CameraPermissionWindow),
        ConfigObject::Of<ApiClientConfiguration, IApiClientConfiguration>(assets.ApiClient),
        ConfigObject::Of<StabQRConfig, IStabQRConfig>(
            std::make_shared<StabQRConfig>(loader.Load<StabQRConfig>(StabQRConfig::AssetName))),
    };
}

std::vector<std::unique_ptr<IScopeInstaller>> ProjectScope::GetInstallers() const {
    std::vector<std::unique_ptr<IScopeInstaller>> installers;
    installers.push_back(std::make_unique<LoggerInstaller>());
    installers.push_back(std::make_unique<ApplicationInstaller>());
    installers.push_back(std::make_unique<AssetsProviderInstaller>());
    installers.push_back(std::make_unique<SceneLoaderInstaller>());
    installers.push_back(std::make_unique<PreferencesInstaller>());
    installers.push_back(std::make_unique<ServerInstaller>());
    installers.push_back(std::make_unique<WebViewInstaller>());
    installers.push_back(std::make_unique<SqlProjectInstaller>());
    installers.push_back(std::make_unique<TextureProviderProjectInstaller>());
    installers.push_back(std::make_unique<ImagesProjectInstaller>());
    return installers;
}

// An exception from any step leaves the builder partly filled, so a caller that passes its own
// builder should not go on to build it.
void ProjectScope::Configure(Platform::ContainerBuilder& builder) const {
    RegisterEngine(builder);
    for (const std::unique_ptr<IScopeInstaller>& installer : GetInstallers()) {
        installer->Install(builder);
    }
    RegisterConfigObjects(builder);
    BindServices(builder);
}

std::shared_ptr<Platform::LifetimeScope> ProjectScope::Build() const {
    // The builder is local, so a failure discards the partial registrations with it. A second call
    // would make a separate scope, but with the same engine and configuration instances, since
    // those are shared by pointer.
    Platform::ContainerBuilder builder;
    Configure(builder);
    return builder.Build();
}

// The constructor has already refused null pointers, so the three instances can be registered
// without a check.
void ProjectScope::RegisterEngine(Platform::ContainerBuilder& builder) const {
    builder.RegisterInstance(_engine.Settings);
    builder.RegisterInstance(_engine.Focus);
    builder.RegisterInstance(_engine.AssetSystem);
}

void ProjectScope::RegisterConfigObjects(Platform::ContainerBuilder& builder) const {
    for (const ConfigObject& configObject : _configObjects) {
        configObject.Register(builder);
    }
    // For example, if only the music asset of the eleven is null, the other ten are registered and
    // this is true. An empty list gives false, so it causes no warning.
    const bool anyMissing =
        std::any_of(_configObjects.begin(), _configObjects.end(),
                    [](const ConfigObject& configObject) { return configObject.IsMissing(); });
    // Only a builder exists at this point, so the logger cannot be resolved yet; the callback puts
    // the warning off until the container is built. It is logged once however many assets are
    // missing, and it does not say which.
    if (anyMissing) {
        builder.RegisterBuildCallback([](Platform::IObjectResolver& resolver) {
            const std::shared_ptr<ILogger> logger = resolver.Resolve<ILogger>();
            if (logger->IsEnabled(LogLevel::Warning)) {
                logger->Warning("There is nullable install parameter");
            }
        });
    }
}

void ProjectScope::BindServices(Platform::ContainerBuilder& builder) const {
    // A factory is used because the platform permissions come from a static function of
    // PermissionService and not from the container.
    builder
        .Register(
            [](Platform::IObjectResolver& resolver) {
                return std::make_shared<PermissionService>(resolver.Resolve<ILogger>(),
                                                           PermissionService::CreatePlatformPermissions());
            },
            Platform::Lifetime::Singleton)
        .As<IPermissionService>();
    builder.Register<Browser>(Platform::Lifetime::Singleton).As<IBrowser>();
    builder.Register<SettingsOpener>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<ISettingsOpener>();
    // The shared_ptr made here has an empty owner: get() returns the address of the default
    // client, the use count is 0, and releasing it deletes nothing. The service is also registered
    // as IPushMessagingService, so others can ask for it.
    builder
        .RegisterEntryPoint([](Platform::IObjectResolver& resolver) {
            // The process-wide push client outlives every scope: not owned here.
            std::shared_ptr<Platform::PushClient> pushClient(std::shared_ptr<void>(),
                                                             &Platform::PushClient::Default());
            return std::make_shared<PushMessagingService>(
                resolver.Resolve<ILogger>(), resolver.Resolve<IPreferences>(), std::move(pushClient));
        })
        .As<IPushMessagingService>();
    builder.Register<ApplicationUIScopeFacade>(Platform::Lifetime::Singleton).As<IApplicationUIScopeFacade>();

    // Singletons of this scope outlive the main scene, whose scope is a child of this one and ends
    // when the scene unloads. They must not hold on to scene objects beyond that.
    builder.Register<IntervalTextureConverter>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<ITextureConverter>();
    builder.Register<AppTransparencyService>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<IAppTransparencyService>();
    builder.Register<PartnersService>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<IPartnersService>();
}

} // namespace Companion

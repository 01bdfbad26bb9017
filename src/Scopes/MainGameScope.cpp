/*
 * Fills the container of the main scene and ends it with the scene's root object. Configure first
 * runs the installers from GetInstallers, then registers the services that need objects of the
 * scene, taking those from _sceneObjects. SetSceneObjects must therefore have been called before
 * the scope is built, which ApplicationScene::Build does as its last step. OnDestroy disposes the
 * scope.
 */
#include "Scopes/MainGameScope.h"

#include "ApplicationUI/ApplicationUIInstaller.h"
#include "BonusesWindow/BonusesInstaller.h"
#include "CameraPermissionWindow/CameraPermissionWindowInstaller.h"
#include "CasinoWindow/CasinoInstaller.h"
#include "Chat/ChatInstaller.h"
#include "DeletePopupWindow/DeletePopupInstaller.h"
#include "Dock/DockInstaller.h"
#include "FAQWindow/FAQInstaller.h"
#include "FeatureWindow/FeatureWindowInstaller.h"
#include "FeedWindow/FeedInstaller.h"
#include "GlassesWindow/GlassesInstaller.h"
#include "GreetingsWindow/GreetingsWindowInstaller.h"
#include "LoadingScreen/LoadingScreenInstaller.h"
#include "MainPolicyWindow/MainPolicyWindowInstaller.h"
#include "MainWindow/MainWindowInstaller.h"
#include "NewsWindow/NewsWindowInstaller.h"
#include "ScanWindow/ScanWindowInstaller.h"
#include "Services/News/NewsRepository.h"
#include "Services/QRScanner/QRCodeReader.h"
#include "Services/QRScanner/QRScannerService.h"
#include "Stab/MusicWindow/MusicWindowInstaller.h"
#include "Stab/PolicyWindow/PolicyWindowInstaller.h"
#include "Stab/StabChatWindow/StabChatWindowInstaller.h"
#include "Stab/StabDock/StabDockInstaller.h"
#include "Stab/StabMainWindow/StabMainWindowInstaller.h"
#include "Stab/TaskCreatorWindow/StabTaskCreatorWindowInstaller.h"
#include "Stab/TaskWindow/StabTaskWindowInstaller.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowInstaller.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialInstaller.h"
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialInstaller.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Common/ScrollRectProvider.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "VideoPlayer/VideoPlayer.h"

namespace Companion {

std::vector<std::unique_ptr<IScopeInstaller>> MainGameScope::GetInstallers() const {
    // Filled with push_back because a braced list would have to copy its elements, and a
    // unique_ptr cannot be copied. A new window needs its include above and an entry here, or its
    // registrations never reach the scope.
    std::vector<std::unique_ptr<IScopeInstaller>> installers;
    installers.push_back(std::make_unique<MainPolicyWindowInstaller>());
    installers.push_back(std::make_unique<GreetingsWindowInstaller>());
    installers.push_back(std::make_unique<CameraPermissionWindowInstaller>());
    installers.push_back(std::make_unique<GlassesInstaller>());
    installers.push_back(std::make_unique<ScanWindowInstaller>());
    installers.push_back(std::make_unique<WelcomeTutorialInstaller>());
    installers.push_back(std::make_unique<VRRegistrationTutorialInstaller>());
    installers.push_back(std::make_unique<TutorialWindowInstaller>());
    installers.push_back(std::make_unique<LoadingScreenInstaller>());
    installers.push_back(std::make_unique<MainWindowInstaller>());
    installers.push_back(std::make_unique<FAQInstaller>());
    installers.push_back(std::make_unique<FeatureWindowInstaller>());
    installers.push_back(std::make_unique<DockInstaller>());
    installers.push_back(std::make_unique<ChatInstaller>());
    installers.push_back(std::make_unique<NewsWindowInstaller>());
    installers.push_back(std::make_unique<ApplicationUIInstaller>());
    installers.push_back(std::make_unique<StabMainWindowInstaller>());
    installers.push_back(std::make_unique<StabDockInstaller>());
    installers.push_back(std::make_unique<MusicWindowInstaller>());
    installers.push_back(std::make_unique<StabChatWindowInstaller>());
    installers.push_back(std::make_unique<StabTaskWindowInstaller>());
    installers.push_back(std::make_unique<StabTaskCreatorWindowInstaller>());
    installers.push_back(std::make_unique<PolicyWindowInstaller>());
    installers.push_back(std::make_unique<DeletePopupInstaller>());
    installers.push_back(std::make_unique<FeedInstaller>());
    installers.push_back(std::make_unique<BonusesInstaller>());
    installers.push_back(std::make_unique<CasinoInstaller>());
    return installers;
}

void MainGameScope::Configure(Platform::ContainerBuilder& builder) {
    // The installers live only as long as this loop: the temporary vector destroys them when it
    // ends. A registration must not keep a pointer or reference to the installer that made it.
    for (const std::unique_ptr<IScopeInstaller>& installer : GetInstallers()) {
        installer->Install(builder);
    }
    // Windows opened without a container go under this root, which the scene lays out as the
    // scrolling column.
    ContainerWindowExtensions::RegisterWindowService(&builder, _sceneObjects.UIRoot.Get());
    // Built here so that a missing root scroll view fails the scope's build.
    builder.RegisterInstance(std::make_shared<ScrollRectProvider>(_sceneObjects.RootScrollRect))
        .AsSelf()
        .As<IScrollRectProvider>();
    // The three roots have the same type, so each is passed by name; the type alone could not tell
    // them apart. Swapping two of them would still compile.
    builder.Register<RootsRectProvider>(Platform::Lifetime::Singleton)
        .As<IRootsRectProvider>()
        .WithParameter("topWindowRoot", _sceneObjects.TopWindowRoot)
        .WithParameter("dockRoot", _sceneObjects.DockRoot)
        .WithParameter("overlayRoot", _sceneObjects.OverlayRoot);
    // The registration is kept in a variable because its media player parameter is added below
    // only when there is one.
    auto videoPlayer = builder.Register<VideoPlayer>(Platform::Lifetime::Singleton)
                           .AsImplementedInterfaces<IVideoPlayer, Platform::IDisposable>();
    // With an empty owner, the shared_ptr's get() returns the component while its use count stays
    // 0, so dropping the last copy deletes nothing. It also keeps nothing alive: the player must
    // exist for as long as the service uses it. If the reference is empty, no parameter is added
    // at all.
    if (Platform::MediaPlayer* mediaPlayer = _sceneObjects.VideoPlayer.Get()) {
        // Not owned: the component lives in this scope's scene, and the scope
        // ends when that scene unloads.
        videoPlayer.WithParameter(
            std::shared_ptr<Platform::MediaPlayer>(std::shared_ptr<void>(), mediaPlayer));
    }
    builder.Register<QRScannerService>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<IQRScannerService>();
    builder.Register<NewsRepository>(Platform::Lifetime::Singleton)
        .AsImplementedInterfaces<INewsRepository>();
    // The factory ignores the resolver, since the reader is built without dependencies. No
    // interface is named here, unlike for the two services above.
    builder.Register([](Platform::IObjectResolver&) { return std::make_shared<QRCodeReader>(); },
                     Platform::Lifetime::Singleton);
}

// Services in this scope hold scene objects they do not own, such as the media player, so the
// scope has to end together with the scene's root object and not later.
void MainGameScope::OnDestroy() {
    DisposeScope();
}

} // namespace Companion

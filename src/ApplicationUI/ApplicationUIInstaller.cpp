/*
 * Wires the user-interface machine into the scene scope: a factory builds the machine around a
 * resolver of that scope, and the states it can be sent to are registered beside it. A transition
 * names its target by type, so a state that another one requests needs a registration this
 * resolver can reach.
 */
#include "ApplicationUI/ApplicationUIInstaller.h"

#include "ApplicationUI/ApplicationUI.h"
#include "ApplicationUI/StabStates/StabPolicyStates.h"
#include "ApplicationUI/StabStates/StabStates.h"
#include "ApplicationUI/States/BonusesWindowState.h"
#include "ApplicationUI/States/CasinoWindowState.h"
#include "ApplicationUI/States/ChatWindowState.h"
#include "ApplicationUI/States/FAQCategoryState.h"
#include "ApplicationUI/States/FAQWindowState.h"
#include "ApplicationUI/States/FeatureState.h"
#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/LoadingScreen/LoadingScreenState.h"
#include "ApplicationUI/States/MainPolicyState.h"
#include "ApplicationUI/States/MainWindowState.h"
#include "ApplicationUI/States/NewsWindowState.h"
#include "ApplicationUI/States/RequestCameraPermissionState.h"
#include "ApplicationUI/States/ScanWindowState.h"
#include "ApplicationUI/States/Tutorial/TutorialStateInstaller.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Veltrane/Integrations/ContainerStateResolver.h"

namespace Companion {

void ApplicationUIInstaller::Install(Platform::ContainerBuilder& builder) {
    // The factory makes the ContainerStateResolver on the spot, so the state resolver needs no
    // registration of its own.
    builder
        .RegisterEntryPoint([](Platform::IObjectResolver& resolver) {
            // The lambda receives the scope by reference; resolving IObjectResolver yields the
            // shared_ptr that the state resolver is built from.
            return std::make_shared<ApplicationUI>(resolver.Resolve<ILogger>(),
                                                   std::make_shared<Veltrane::ContainerStateResolver>(
                                                       resolver.Resolve<Platform::IObjectResolver>()));
        })
        .As<IApplicationUI>();
    // Singleton gives one instance per state in the scope, so its fields carry over between
    // visits: PolicyState, for example, still holds its page when the deletion popup sends the
    // user back to it.
    builder.Register<MainPolicyState>(Platform::Lifetime::Singleton);
    builder.Register<GreetingsWindowState>(Platform::Lifetime::Singleton);
    builder.Register<RequestCameraPermissionState>(Platform::Lifetime::Singleton);
    builder.Register<ScanWindowState>(Platform::Lifetime::Singleton);
    TutorialStateInstaller().Install(builder);
    builder.Register<HandleCategoryState>(Platform::Lifetime::Singleton);
    builder.Register<LoadingScreenState>(Platform::Lifetime::Singleton);
    builder.Register<MainWindowState>(Platform::Lifetime::Singleton);
    builder.Register<FeatureState>(Platform::Lifetime::Singleton);
    builder.Register<FAQWindowState>(Platform::Lifetime::Singleton);
    builder.Register<FAQCategoryState>(Platform::Lifetime::Singleton);
    builder.Register<NewsWindowState>(Platform::Lifetime::Singleton);
    builder.Register<BonusesWindowState>(Platform::Lifetime::Singleton);
    builder.Register<ChatWindowState>(Platform::Lifetime::Singleton);
    builder.Register<CasinoWindowState>(Platform::Lifetime::Singleton);
    builder.Register<StabMainInitializeState>(Platform::Lifetime::Singleton);
    builder.Register<StabMainState>(Platform::Lifetime::Singleton);
    // The tab pages of the demonstration mode reach one another through this state, which requests
    // StabMainState, StabChatWindowState, MusicWindowState or StabTasksWindowState; dropping one
    // of those registrations leaves its tab without a target.
    builder.Register<HandleStabStates>(Platform::Lifetime::Singleton);
    builder.Register<MusicWindowState>(Platform::Lifetime::Singleton);
    builder.Register<StabChatWindowState>(Platform::Lifetime::Singleton);
    builder.Register<StabTasksWindowState>(Platform::Lifetime::Singleton);
    builder.Register<CreateTaskWindowState>(Platform::Lifetime::Singleton);
    builder.Register<PolicyState>(Platform::Lifetime::Singleton);
    builder.Register<DeleteAccountState>(Platform::Lifetime::Singleton);
}

} // namespace Companion

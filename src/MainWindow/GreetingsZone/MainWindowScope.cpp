/*
 * Registers the greetings zone's model as a singleton and its presenter as an entry point, joined
 * to the view that Setup was given.
 */
#include "MainWindow/GreetingsZone/MainWindowScope.h"

#include "MainWindow/GreetingsZone/GreetingsZoneModel.h"
#include "MainWindow/GreetingsZone/GreetingsZonePresenter.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

void MainWindowScope::Configure(Platform::ContainerBuilder& builder) {
    builder.Register<GreetingsZoneModel>(Platform::Lifetime::Singleton).As<IGreetingsZoneModel>();
    // Captures a copy of the reference, so the view is looked up when the presenter is built, not
    // here. A missing view becomes a null pointer, which the presenter's constructor refuses.
    builder.RegisterEntryPoint([view = _greetingsZoneView](Platform::IObjectResolver& resolver) {
        // Not owned: the view is a component of this scope's object.
        std::shared_ptr<IGreetingsZoneView> zone(std::shared_ptr<void>(), view.Get());
        return std::make_shared<GreetingsZonePresenter>(std::move(zone),
                                                        resolver.Resolve<IGreetingsZoneModel>());
    });
}

} // namespace Companion

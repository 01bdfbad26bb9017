#pragma once

#include "MainWindow/GreetingsZone/IGreetingsZoneModel.h"
#include "MainWindow/GreetingsZone/IGreetingsZoneView.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/CompositeDisposable.h"

#include <memory>

namespace Companion {

// Opens the partner's site on a press of the play button. Presses while
// the site is open are dropped. Lives as long as the home view.
class GreetingsZonePresenter : public Platform::IInitializable, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<IGreetingsZoneView, IGreetingsZoneModel>;

    GreetingsZonePresenter(std::shared_ptr<IGreetingsZoneView> view,
                           std::shared_ptr<IGreetingsZoneModel> model);
    ~GreetingsZonePresenter() override { Dispose(); }

    void Initialize() override;
    void Dispose() override;

private:
    Platform::Task<> OpenPartnerAsync();

    Platform::CompositeDisposable _compositeDisposable;
    Platform::CancellationTokenSource _lifetime;
    std::shared_ptr<IGreetingsZoneView> _view;
    std::shared_ptr<IGreetingsZoneModel> _model;
    bool _isOpening = false;
    bool _disposed = false;
};

} // namespace Companion

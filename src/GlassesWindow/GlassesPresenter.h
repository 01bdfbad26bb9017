#pragma once

#include "GlassesWindow/GlassesView.h"
#include "GlassesWindow/IGlassesWindow.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

#include <memory>

namespace Companion {

// For one opening: the model's texture and look reach the view. Main
// thread only.
class GlassesPresenter : public WindowPresenter<IGlassesWindow, GlassesView> {
public:
    using Inject = Platform::Dependencies<ILogger>;

    explicit GlassesPresenter(std::shared_ptr<ILogger> logger);

    void Initialize() override;

protected:
    void OnDispose() override;

private:
    Platform::CompositeDisposable _disposables;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

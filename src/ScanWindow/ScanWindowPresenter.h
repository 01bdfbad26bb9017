#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "ScanWindow/IScanWindow.h"
#include "ScanWindow/ScanView.h"
#include "UI/Window/WindowPresenter.h"

#include <memory>

namespace Companion {

// For one opening: the close button reaches the model and the model's
// look the view. Main thread only.
class ScanWindowPresenter : public WindowPresenter<IScanWindow, ScanView> {
public:
    using Inject = Platform::Dependencies<ILogger>;

    explicit ScanWindowPresenter(std::shared_ptr<ILogger> logger);

    void Initialize() override;

protected:
    void OnDispose() override;

private:
    Platform::CompositeDisposable _disposables;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

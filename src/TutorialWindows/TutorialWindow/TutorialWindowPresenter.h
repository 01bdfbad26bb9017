#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "TutorialWindows/TutorialWindow/ITutorialWindowModel.h"
#include "TutorialWindows/TutorialWindow/TutorialWindowView.h"
#include "UI/Window/WindowPresenter.h"

#include <memory>

namespace Companion {

// Joins the step model to its view for one opening: the counter ("3/6"
// from step 2 on), one transition per step, run one after the other, and
// the continue button. Main thread only.
class TutorialWindowPresenter final : public WindowPresenter<ITutorialWindowModel, TutorialWindowView> {
public:
    using Inject = Platform::Dependencies<ILogger>;

    explicit TutorialWindowPresenter(std::shared_ptr<ILogger> logger);

    // Logs a view whose step texts or clips do not match the model's number
    // of steps; the steps then run with what there is.
    void Initialize() override;

protected:
    void OnDispose() override { _disposable.Dispose(); }

private:
    Platform::CompositeDisposable _disposable;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

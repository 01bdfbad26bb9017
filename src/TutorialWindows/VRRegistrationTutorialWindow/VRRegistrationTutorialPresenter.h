#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/IVRRegistrationTutorial.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialView.h"
#include "UI/Window/WindowPresenter.h"

#include <memory>

namespace Companion {

// Joins the headset model to its view for one opening: the three buttons,
// and the looks of the model's state, shown one after the other. A failed
// activation request is logged. Main thread only.
class VRRegistrationTutorialPresenter final
    : public WindowPresenter<IVRRegistrationTutorial, VRRegistrationTutorialView> {
public:
    using Inject = Platform::Dependencies<ILogger>;

    explicit VRRegistrationTutorialPresenter(std::shared_ptr<ILogger> logger);

    void Initialize() override;

protected:
    void OnDispose() override { _disposable.Dispose(); }

private:
    Platform::CompositeDisposable _disposable;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

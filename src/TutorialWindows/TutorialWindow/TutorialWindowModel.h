/*
 * Keeps the tutorial's current step and its end signal and hands both out for observation, so that
 * the step itself moves through Continue. The number of the last step stays in the configuration,
 * which the model shares and reads on demand. Dispose closes both streams.
 */
#pragma once

#include "Db/TutorialConfig/ITutorialConfig.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "TutorialWindows/TutorialWindow/ITutorialWindowModel.h"

#include <memory>

namespace Companion {

// The step tutorial's model (see ITutorialWindowModel). Main thread only.
class TutorialWindowModel final : public ITutorialWindowModel, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<ITutorialConfig>;

    // Throws ArgumentNullException naming "tutorialConfig".
    explicit TutorialWindowModel(std::shared_ptr<ITutorialConfig> tutorialConfig);
    // Runs Dispose a second time when the owner has already called it, so whatever Dispose does
    // must bear repeating.
    ~TutorialWindowModel() override { Dispose(); }
    TutorialWindowModel(const TutorialWindowModel&) = delete;
    TutorialWindowModel& operator=(const TutorialWindowModel&) = delete;

    Platform::ReadOnlyReactiveProperty<int> StepNumber() const override { return _stepNumber.AsReadOnly(); }
    Platform::Observable<Platform::Unit> TutorialEnded() const override { return _tutorialEnded; }
    // Not cached, so Continue compares the step with the configuration's present value.
    int MaxTutorialSteps() const override { return _tutorialConfig->MaxTutorialSteps(); }

    void Continue() override;

    void Dispose() override {
        _stepNumber.Dispose();
        _tutorialEnded.Dispose();
    }

private:
    Platform::ReactiveProperty<int> _stepNumber{1};
    Platform::Subject<Platform::Unit> _tutorialEnded;
    std::shared_ptr<ITutorialConfig> _tutorialConfig;
};

} // namespace Companion

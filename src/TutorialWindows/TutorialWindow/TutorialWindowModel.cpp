#include "TutorialWindows/TutorialWindow/TutorialWindowModel.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

TutorialWindowModel::TutorialWindowModel(std::shared_ptr<ITutorialConfig> tutorialConfig)
    : _tutorialConfig(std::move(tutorialConfig)) {
    Platform::ThrowIfNull(_tutorialConfig, "tutorialConfig");
}

void TutorialWindowModel::Continue() {
    // A step beyond the last (a configuration shortened meanwhile) ends the
    // tutorial too, instead of counting on for ever.
    if (_stepNumber.Value() < MaxTutorialSteps()) {
        _stepNumber.SetValue(_stepNumber.Value() + 1);
        return;
    }
    _tutorialEnded.OnNext();
}

} // namespace Companion

/*
 * Connects both directions for one opening: button presses go to the model, and the model's state
 * comes back to the view as awaited look changes. The subscriptions are collected in _disposable,
 * which OnDispose releases.
 */
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialPresenter.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Reactive/SubscribeAwait.h"

namespace Companion {

VRRegistrationTutorialPresenter::VRRegistrationTutorialPresenter(std::shared_ptr<ILogger> logger)
    : _logger(std::move(logger)) {}

void VRRegistrationTutorialPresenter::Initialize() {
    // The view and the model must be attached before Initialize, since both are used here without
    // a check. The buttons may be null, and a missing one is simply not wired.
    VRRegistrationTutorialView& view = *View();
    const std::shared_ptr<IVRRegistrationTutorial>& model = Model();
    IVRRegistrationTutorial* tutorial = model.get();
    if (Platform::Button* claim = view.ClaimBonusButton()) {
        claim->OnClick()
            .Subscribe([tutorial](const Platform::Unit&) { tutorial->ContinueWithBonus(); })
            .AddTo(_disposable);
    }
    if (Platform::Button* activate = view.AuthorizeAttemptButton()) {
        // Not bound to the window: the answer is kept by the model for the
        // next opening. A press while a request runs is ignored by the model.
        activate->OnClick()
            .Subscribe([model, logger = _logger](const Platform::Unit&) {
                TaskExtension::ForgetIgnoreOperationCancelledException(
                    model->ActivateHelmetAsync({}), logger, "Failed to activate VR headset", model.get());
            })
            .AddTo(_disposable);
    }
    // Returning ChangeState's task lets one look finish, and record its groups, before the next
    // one reads them. The view is looked up anew for each state; if it is gone, a completed task
    // lets the sequence go on.
    Platform::SubscribeAwait(tutorial->VRState(), [this](EVRTutorialState state,
                                                         Platform::CancellationToken token) {
        VRRegistrationTutorialView* shown = View();
        return shown != nullptr ? shown->ChangeState(state, std::move(token))
                                : Platform::Task<>::CompletedTask();
    }).AddTo(_disposable);
    if (Platform::Button* skip = view.ContinueButton()) {
        skip->OnClick()
            .Subscribe([tutorial](const Platform::Unit&) { tutorial->ContinueWithoutBonus(); })
            .AddTo(_disposable);
    }
}

} // namespace Companion

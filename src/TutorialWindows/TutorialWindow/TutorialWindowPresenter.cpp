/*
 * Connects one opening of the window to the step model. Initialize compares the view's contents
 * with the configured number of steps, then subscribes: a press of continue moves the model, and
 * the new step number updates the counter and starts the view's transition. The handlers hold
 * plain pointers to the model and the presenter, so they must be released through _disposable
 * before either goes away.
 */
#include "TutorialWindows/TutorialWindow/TutorialWindowPresenter.h"

#include "Platform/Reactive/SubscribeAwait.h"

#include <fmt/format.h>

namespace Companion {

TutorialWindowPresenter::TutorialWindowPresenter(std::shared_ptr<ILogger> logger)
    : _logger(std::move(logger)) {}

void TutorialWindowPresenter::Initialize() {
    TutorialWindowView& view = *View();
    ITutorialWindowModel* model = Model().get();
    const int steps = model->MaxTutorialSteps();
    // A negative count becomes 0 first, since casting -1 would give a huge unsigned number.
    const auto expected = static_cast<std::size_t>(steps > 0 ? steps : 0);
    if ((view.StepTextCount() != expected || view.ClipCount() != expected) && _logger) {
        _logger->Warning(fmt::format("Tutorial has {0} steps but {1} step texts and {2} clips", steps,
                                     view.StepTextCount(), view.ClipCount()),
                         nullptr, this);
    }
    model->StepNumber()
        .Subscribe([this, model](const int& step) {
            TutorialWindowView* shown = View();
            if (step > 1 && shown != nullptr) {
                shown->SetCounter(fmt::format("{0}/{1}", step, model->MaxTutorialSteps()));
            }
        })
        .AddTo(_disposable);
    // Takes the model's current step and not the delivered one, so a transition that had to wait
    // goes to the step reached by then.
    Platform::SubscribeAwait(model->StepNumber(), [this, model](int, Platform::CancellationToken token) {
        TutorialWindowView* shown = View();
        return shown != nullptr ? shown->GoNext(model->StepNumber().Value(), std::move(token))
                                : Platform::Task<>::CompletedTask();
    }).AddTo(_disposable);
    if (Platform::Button* button = view.ContinueButton()) {
        button->OnClick().Subscribe([model](const Platform::Unit&) { model->Continue(); }).AddTo(_disposable);
    }
}

} // namespace Companion

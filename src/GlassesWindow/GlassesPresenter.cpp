/*
 * Joins the window's model to its view: each texture and each scan state the model publishes is
 * passed to the view, and OnDispose ends both subscriptions.
 */
#include "GlassesWindow/GlassesPresenter.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Reactive/SubscribeAwait.h"

#include <utility>

namespace Companion {

GlassesPresenter::GlassesPresenter(std::shared_ptr<ILogger> logger) : _logger(std::move(logger)) {}

void GlassesPresenter::Initialize() {
    _disposables.Add(Platform::SubscribeAwait(
        Model()->WebTexture(),
        [this](std::shared_ptr<Platform::WebCamTexture> texture, Platform::CancellationToken token) {
            GlassesView* view = View();
            return view != nullptr ? view->AssignCameraTexture(std::move(texture), std::move(token))
                                   : Platform::Task<>::CompletedTask();
        },
        Platform::AwaitOperation::Sequential));
    _disposables.Add(Model()->ScanState().Subscribe([this](const ScanState& state) {
        GlassesView* view = View();
        // With no view to play the look, the callback is called here, because the model's
        // ChangeState waits for it while the state has observers.
        if (view == nullptr) {
            if (state.CancellableAnimation.Callback) {
                state.CancellableAnimation.Callback();
            }
            return;
        }
        // The change is not awaited here. An error that ChangeGlassesState rethrows after its
        // callback ends up in this helper, which is given the logger.
        TaskExtension::ForgetIgnoreOperationCancelledException(
            view->ChangeGlassesState(state.State, state.CancellableAnimation.Callback,
                                     state.CancellableAnimation.CancellationToken),
            _logger, "Failed to change state", this);
    }));
}

void GlassesPresenter::OnDispose() {
    _disposables.Dispose();
}

} // namespace Companion

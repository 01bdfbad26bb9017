/*
 * Wires one opening of the overlay: clicks on the view's close button go to the model, while the
 * model's scan state and camera flag go to the view.
 */
#include "ScanWindow/ScanWindowPresenter.h"

#include "Common/Extensions/TaskExtension.h"

#include <utility>

namespace Companion {

ScanWindowPresenter::ScanWindowPresenter(std::shared_ptr<ILogger> logger) : _logger(std::move(logger)) {}

void ScanWindowPresenter::Initialize() {
    _disposables.Add(View()->CloseButtonClicked().Subscribe([this](const Platform::Unit&) {
        // A disabled button is not clicked; taps are also refused while it is.
        if (View() != nullptr && View()->CloseButton()->Interactable()) {
            // In ScanWindow this executes the command that CloseButtonPressed exposes.
            Model()->OnScanButtonPressed();
        }
    }));
    _disposables.Add(Model()->ScanState().Subscribe([this](EGlassesScanState state) {
        if (ScanView* view = View()) {
            TaskExtension::ForgetIgnoreOperationCancelledException(view->ChangeState(state), _logger,
                                                                   "Failed to change state", this);
        }
    }));
    _disposables.Add(Model()->IsCameraMissing().Subscribe([this](bool isMissing) {
        if (ScanView* view = View()) {
            view->ShowCameraMissing(isMissing);
        }
    }));
}

// The model lives as long as the scene, so a subscription left behind would call into a destroyed
// presenter.
void ScanWindowPresenter::OnDispose() {
    _disposables.Dispose();
}

} // namespace Companion

/*
 * Connects the page's buttons to the model, keeping every subscription in _disposables until the
 * presenter is disposed.
 */
#include "MainPolicyWindow/MainPolicyPresenter.h"

#include "MainPolicyWindow/UrlButtons.h"

namespace Companion {

void MainPolicyPresenter::Initialize() {
    _disposables.Add(
        View()->CloseButtonPressed().Subscribe([this](const Platform::Unit&) { Model()->Close(); }));
    // The callback captures the model, not the presenter.
    BindUrlButtons(
        View()->GetUrlToButton(),
        [model = Model()](std::string url, Platform::CancellationToken token) {
            return model->OpenUrl(std::move(url), std::move(token));
        },
        _disposables);
}

} // namespace Companion

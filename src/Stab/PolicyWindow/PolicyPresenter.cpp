/*
 * Routes the page's clicks to the model. The subscriptions gather in _disposables, which OnDispose
 * releases when the presenter ends.
 */
#include "Stab/PolicyWindow/PolicyPresenter.h"

#include "MainPolicyWindow/UrlButtons.h"

namespace Companion {

void PolicyPresenter::Initialize() {
    _disposables.Add(
        View()->BackButtonPressed().Subscribe([this](const Platform::Unit&) { Model()->Back(); }));
    _disposables.Add(View()->LogOutPressed().Subscribe([this](const Platform::Unit&) { Model()->Exit(); }));
    _disposables.Add(View()->DeleteAccountPressed().Subscribe(
        [this](const Platform::Unit&) { Model()->DeleteAccount(); }));
    // The callback captures the model instead of this, so opening a link does not go back through
    // the presenter.
    BindUrlButtons(
        View()->UrlToButton(),
        [model = Model()](std::string url, Platform::CancellationToken token) {
            return model->OpenUrl(std::move(url), std::move(token));
        },
        _disposables);
}

} // namespace Companion

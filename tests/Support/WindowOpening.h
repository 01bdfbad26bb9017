#pragma once

// Opens a window's view by hand, as the window service would: binds the
// model and the view to a new presenter, initialises it and starts the
// show. Header-only.

#include "Platform/Async/Forget.h"

#include <memory>

namespace Testing {

template <class TPresenter, class TModel, class TView>
std::shared_ptr<TPresenter> OpenByHand(std::shared_ptr<TPresenter> presenter, std::shared_ptr<TModel> model,
                                       TView& view) {
    presenter->BindModel(std::move(model));
    presenter->BindView(&view);
    presenter->Initialize();
    Platform::Forget(presenter->ShowAsync({}));
    return presenter;
}

} // namespace Testing

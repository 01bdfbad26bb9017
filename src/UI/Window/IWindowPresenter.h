#pragma once

// A window's presenter as the window service drives it: for one opening
// BindModel, BindView, Initialize, ShowAsync; for the closing HideAsync, then
// Dispose; a window unbound while open only gets Dispose. Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Container/TypeKey.h"
#include "Platform/Core/IDisposable.h"
#include "UI/Window/IWindowView.h"

#include <memory>

namespace Companion {

class IWindowPresenter : public Platform::IDisposable {
public:
    virtual void Initialize() = 0;
    // `modelType` names the static type `windowModel` points to; a model of
    // another type throws InvalidCastException, a null one
    // ArgumentNullException ("windowModel").
    virtual void BindModel(const std::shared_ptr<void>& windowModel, const Platform::TypeKey* modelType) = 0;
    // A view of another class throws InvalidCastException, null
    // ArgumentNullException ("windowView").
    virtual void BindView(IWindowView* windowView) = 0;
    virtual Platform::Task<> ShowAsync(Platform::CancellationToken cancellationToken) = 0;
    virtual Platform::Task<> HideAsync(Platform::CancellationToken cancellationToken) = 0;
};

// The typed side of a presenter of the model TWindowModel and the view
// TWindowView.
template <class TWindowModel, class TWindowView> class IWindowPresenterOf : public IWindowPresenter {
public:
    using IWindowPresenter::BindModel;
    using IWindowPresenter::BindView;

    virtual void BindModel(std::shared_ptr<TWindowModel> windowModel) = 0;
    virtual void BindView(TWindowView* windowView) = 0;
};

} // namespace Companion

#pragma once

// The base of every window presenter. Fixes the order of the steps and the
// hooks a window fills in; the presenter's own token source is cancelled
// when it is disposed, which cancels every show or hide still running.
//
// Owned by the window service for one opening (never reused after Dispose).
// Main thread only.

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Scene/Object.h"
#include "Platform/Scene/Ref.h"
#include "UI/Window/IWindowPresenter.h"

#include <concepts>
#include <exception>
#include <memory>

namespace Companion {

template <class TWindowModel, class TWindowView>
requires std::derived_from<TWindowView, IWindowView> && std::derived_from<TWindowView, Platform::Object>
class WindowPresenter : public IWindowPresenterOf<TWindowModel, TWindowView> {
public:
    ~WindowPresenter() override = default;

    void BindModel(std::shared_ptr<TWindowModel> windowModel) final {
        Platform::ThrowIfNull(windowModel, "windowModel");
        _model = std::move(windowModel);
        OnBindModel(_model);
    }

    void BindView(TWindowView* windowView) final {
        Platform::ThrowIfNull(windowView, "windowView");
        _view = Platform::Ref<TWindowView>(windowView);
        OnBindView(*windowView);
    }

    // The hook that runs after both bindings, before the first show; the
    // window service calls it once.
    void Initialize() override {}

    void BindModel(const std::shared_ptr<void>& windowModel, const Platform::TypeKey* modelType) final {
        if (windowModel == nullptr) {
            throw Platform::ArgumentNullException("windowModel");
        }
        if (modelType != Platform::KeyOf<TWindowModel>()) {
            throw Platform::InvalidCastException("Unable to cast a model of type '" +
                                                 std::string(modelType ? modelType->Name : "?") + "' to '" +
                                                 std::string(Platform::TypeName<TWindowModel>()) + "'.");
        }
        BindModel(std::static_pointer_cast<TWindowModel>(windowModel));
    }

    void BindView(IWindowView* windowView) final {
        if (windowView == nullptr) {
            throw Platform::ArgumentNullException("windowView");
        }
        auto* typed = dynamic_cast<TWindowView*>(windowView);
        if (typed == nullptr) {
            throw Platform::InvalidCastException("Unable to cast the view to '" +
                                                 std::string(Platform::TypeName<TWindowView>()) + "'.");
        }
        BindView(typed);
    }

    // BeforeShowAsync, the view's ShowAsync and AfterShowAsync in turn, each
    // with a token cancelled by `cancellationToken` or by Dispose. Failures
    // and cancellations of the hooks reach the caller.
    Platform::Task<> ShowAsync(Platform::CancellationToken cancellationToken) final {
        auto linked = Platform::CancellationTokenSource::CreateLinkedTokenSource(
            {_tokenSource.Token(), cancellationToken});
        const Platform::CancellationToken token = linked.Token();
        std::exception_ptr failure;
        try {
            Platform::Task<> before = BeforeShowAsync(token);
            co_await before;
            Platform::Task<> show = (*_view).ShowAsync(token);
            co_await show;
            Platform::Task<> after = AfterShowAsync(token);
            co_await after;
        } catch (...) {
            failure = std::current_exception();
        }
        linked.Dispose();
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    // As ShowAsync, with the hide hooks and the view's HideAsync.
    Platform::Task<> HideAsync(Platform::CancellationToken cancellationToken) final {
        auto linked = Platform::CancellationTokenSource::CreateLinkedTokenSource(
            {_tokenSource.Token(), cancellationToken});
        const Platform::CancellationToken token = linked.Token();
        std::exception_ptr failure;
        try {
            Platform::Task<> before = BeforeHideAsync(token);
            co_await before;
            Platform::Task<> hide = (*_view).HideAsync(token);
            co_await hide;
            Platform::Task<> after = AfterHideAsync(token);
            co_await after;
        } catch (...) {
            failure = std::current_exception();
        }
        linked.Dispose();
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    // Cancels the presenter's token (ending a running show or hide), then
    // runs OnDispose. Later calls do nothing.
    void Dispose() final {
        if (_disposed) {
            return;
        }
        _disposed = true;
        _tokenSource.Cancel();
        _tokenSource.Dispose();
        OnDispose();
    }

protected:
    const std::shared_ptr<TWindowModel>& Model() const { return _model; }
    // Null before BindView and once the view is destroyed.
    TWindowView* View() const { return _view.Get(); }

    virtual void OnBindModel(const std::shared_ptr<TWindowModel>& windowModel) {
        static_cast<void>(windowModel);
    }
    virtual void OnBindView(TWindowView& windowView) { static_cast<void>(windowView); }
    virtual Platform::Task<> BeforeShowAsync(Platform::CancellationToken) {
        return Platform::Task<>::CompletedTask();
    }
    virtual Platform::Task<> AfterShowAsync(Platform::CancellationToken) {
        return Platform::Task<>::CompletedTask();
    }
    virtual Platform::Task<> BeforeHideAsync(Platform::CancellationToken) {
        return Platform::Task<>::CompletedTask();
    }
    virtual Platform::Task<> AfterHideAsync(Platform::CancellationToken) {
        return Platform::Task<>::CompletedTask();
    }
    virtual void OnDispose() {}

private:
    Platform::CancellationTokenSource _tokenSource;
    std::shared_ptr<TWindowModel> _model;
    Platform::Ref<TWindowView> _view;
    bool _disposed = false;
};

} // namespace Companion

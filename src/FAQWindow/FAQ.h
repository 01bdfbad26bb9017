/*
 * Models of the two FAQ windows. The list's model passes on events and stores nothing, so a
 * category or entry reaches only those subscribed when it is sent. The entry page's model instead
 * holds its entry, which can therefore be set before the page opens.
 */
#pragma once

#include "FAQWindow/IFAQ.h"
#include "FAQWindow/IFAQContent.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"

namespace Companion {

class FAQ final : public IFAQ, public Platform::IDisposable {
public:
    Platform::Observable<EDockCategory> OpenCategoryObservable() const override { return _openCategory; }
    Platform::Observable<FAQInfo> OpenContent() const override { return _openContent; }

    void OpenCategory(EDockCategory category) override { _openCategory.OnNext(category); }
    void OpenFAQContent(FAQInfo content) override { _openContent.OnNext(content); }

    void Dispose() override {
        _openCategory.Dispose();
        _openContent.Dispose();
    }

private:
    Platform::Subject<EDockCategory> _openCategory;
    Platform::Subject<FAQInfo> _openContent;
};

class FAQContent final : public IFAQContent, public Platform::IDisposable {
public:
    Platform::Observable<Platform::Unit> BackButtonPressed() const override { return _backButtonPressed; }
    // Replaces the stream as a whole. A subscriber to the earlier stream is not carried over, so
    // the button has to be fetched again through BackButtonPressed after each call.
    void SetBackButtonPressed(Platform::Observable<Platform::Unit> backButtonPressed) override {
        _backButtonPressed = std::move(backButtonPressed);
    }
    Platform::ReadOnlyReactiveProperty<FAQInfo> Content() const override { return _content.AsReadOnly(); }

    void Initialize(FAQInfo content) override { _content.SetValue(std::move(content)); }

    void Dispose() override { _content.Dispose(); }

private:
    // Stands in until a page supplies its button: it never emits, so subscribing early is harmless
    // but brings no presses.
    Platform::Observable<Platform::Unit> _backButtonPressed = Platform::Observable<Platform::Unit>::Create(
        [](const Platform::Observer<Platform::Unit>&) { return Platform::Disposable(); });
    Platform::ReactiveProperty<FAQInfo> _content;
};

} // namespace Companion

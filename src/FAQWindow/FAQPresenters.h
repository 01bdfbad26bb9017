#pragma once

#include "FAQWindow/FAQViews.h"
#include "FAQWindow/IFAQ.h"
#include "FAQWindow/IFAQContent.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// The list's buttons to its model, for one opening. Main thread only.
class FAQPresenter final : public WindowPresenter<IFAQ, FAQView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposable.Dispose(); }

private:
    Platform::CompositeDisposable _disposable;
};

// Gives the model this opening's back button and shows its entry.
class FAQContentPresenter final : public WindowPresenter<IFAQContent, FAQContentView> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposable.Dispose(); }

private:
    Platform::CompositeDisposable _disposable;
};

} // namespace Companion

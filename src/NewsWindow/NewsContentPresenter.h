#pragma once

#include "NewsWindow/INewsContent.h"
#include "NewsWindow/NewsContentWindow.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

// Joins the news model to one opening's page. Main thread only.
class NewsContentPresenter final : public WindowPresenter<INewsContent, NewsContentWindow> {
public:
    void Initialize() override;

protected:
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

} // namespace Companion

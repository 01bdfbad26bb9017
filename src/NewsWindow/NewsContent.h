/*
 * Holds the news page's state: the item, the two load flags and the back event. Readers get
 * read-only views of the properties, so the values change only through OpenNewsContent, which also
 * drives both flags. Back presses go straight through a subject and leave that state alone.
 */
#pragma once

#include "NewsWindow/INewsContent.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Services/News/INewsRepository.h"

#include <memory>

namespace Companion {

class NewsContent final : public INewsContent, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<INewsRepository>;

    // Throws when the repository is null, so the load can use it without a test.
    explicit NewsContent(std::shared_ptr<INewsRepository> newsRepository);

    Platform::ReadOnlyReactiveProperty<NewsContentData> Content() const override {
        return _content.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<bool> IsLoading() const override { return _isLoading.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<bool> IsFailed() const override { return _isFailed.AsReadOnly(); }
    Platform::Observable<Platform::Unit> BackButtonPressed() const override { return _backButtonPressed; }

    Platform::Task<> OpenNewsContent(int id, Platform::CancellationToken token) override;
    void OnBackButtonPressed() override { _backButtonPressed.OnNext(); }

    void Dispose() override;

private:
    std::shared_ptr<INewsRepository> _newsRepository;
    Platform::ReactiveProperty<NewsContentData> _content;
    // A subject keeps no value, so a page that subscribes late does not receive an old press.
    Platform::Subject<Platform::Unit> _backButtonPressed;
    Platform::ReactiveProperty<bool> _isLoading{false};
    Platform::ReactiveProperty<bool> _isFailed{false};
};

} // namespace Companion

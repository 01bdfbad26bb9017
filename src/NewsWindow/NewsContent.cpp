/*
 * Loads a news item through the repository and publishes the item, the progress and the outcome as
 * reactive values.
 */
#include "NewsWindow/NewsContent.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

NewsContent::NewsContent(std::shared_ptr<INewsRepository> newsRepository)
    : _newsRepository(std::move(newsRepository)) {
    Platform::ThrowIfNull(_newsRepository, "newsRepository");
}

Platform::Task<> NewsContent::OpenNewsContent(int id, Platform::CancellationToken token) {
    // Cleared before the load starts, so a retry never shows the old failure beside the new
    // progress.
    _isFailed.SetValue(false);
    _isLoading.SetValue(true);
    std::exception_ptr failure;
    try {
        Platform::Task<NewsContentData> loading = _newsRepository->LoadFeedContentAsync(id, token);
        NewsContentData item = co_await loading;
        // Reached only when the load succeeded, so a failure leaves the former item in place.
        _content.SetValue(std::move(item));
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared on failure too: a page left spinning would never end.
    _isLoading.SetValue(false);
    if (failure) {
        // Set after loading has ended: a network error gives true, a cancelled load false.
        _isFailed.SetValue(!Platform::Detail::IsCanceledException(failure));
        std::rethrow_exception(failure);
    }
}

void NewsContent::Dispose() {
    _backButtonPressed.Dispose();
    _content.Dispose();
    _isLoading.Dispose();
    _isFailed.Dispose();
}

} // namespace Companion

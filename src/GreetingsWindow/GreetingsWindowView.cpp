/*
 * Shows the current page's picture as the background and runs the hint arrow between the fade-in
 * and the hide. Setup comes first, since the other methods read the parts it stores. Showing,
 * hiding and destroying all go through StopArrow, so at most one arrow loop has a live token.
 */
#include "GreetingsWindow/GreetingsWindowView.h"

#include "Platform/Async/Forget.h"

#include <utility>

namespace Companion {

void GreetingsWindowView::Setup(Parts parts) {
    _parts = std::move(parts);
}

Platform::Observable<int> GreetingsWindowView::SnappedItemIndex() const {
    if (_parts.SnappedItemIndex) {
        if (Platform::Observable<int> pages = _parts.SnappedItemIndex()) {
            return pages;
        }
    }
    // Reached with no pager set or when it gives an empty observable; subscribers then get page 0.
    return _firstPage;
}

void GreetingsWindowView::ChangeEnvironment(int targetEnvironmentIndex) {
    if (targetEnvironmentIndex < 0 ||
        static_cast<std::size_t>(targetEnvironmentIndex) >= _parts.EnvironmentMaterials.size()) {
        return;
    }
    _parts.BackgroundImage->SetSprite(
        _parts.EnvironmentMaterials[static_cast<std::size_t>(targetEnvironmentIndex)]);
}

Platform::Task<> GreetingsWindowView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    StopArrow();
    _cancellationTokenSource = Platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetCancellationTokenOnDestroy()});
    // Taken before the await: a hide during the fade empties _cancellationTokenSource, and the
    // arrow then gets a cancelled token instead of reading an empty optional.
    const Platform::CancellationToken arrowToken = _cancellationTokenSource->Token();
    Platform::Task<> fade = FadeWindowView::ShowInternalAsync(std::move(cancellationToken));
    co_await fade;
    if (_parts.AnimateArrow) {
        Platform::Forget(_parts.AnimateArrow(arrowToken));
    }
}

Platform::Task<> GreetingsWindowView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    StopArrow();
    return FadeWindowView::HideInternalAsync(std::move(cancellationToken));
}

void GreetingsWindowView::OnDestroyInternal() {
    StopArrow();
}

void GreetingsWindowView::StopArrow() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        _cancellationTokenSource.reset();
    }
}

} // namespace Companion

/*
 * Holds the state of the filter bar and of the failed-page look, and shows it on the objects
 * handed in through SetNavigationItems and SetFailedPage. UpdateNavBar collects the kinds of the
 * cards, SetSelected only recolours the chips, and SetLoadFailed remembers the last outcome, which
 * the presenter reads back before it retries.
 */
#include "FeedWindow/FeedWindowView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Theme.h"

#include <algorithm>

namespace Companion {

void FeedWindowView::SetNavigationItems(Companion::NavigationItems items,
                                        std::unordered_map<EFeedItemType, Chip> chips) {
    _navigationItems = std::move(items);
    _chips = std::move(chips);
}

void FeedWindowView::UpdateNavBar(EFeedItemType feedItemType) {
    // A kind counts once however many cards have it, so the list's size is the number of different
    // kinds.
    if (std::find(_feedItemTypes.begin(), _feedItemTypes.end(), feedItemType) != _feedItemTypes.end()) {
        return;
    }
    if (_feedItemTypes.size() >= MaxKinds) {
        return;
    }
    const auto button = _navigationItems.find(feedItemType);
    if (button == _navigationItems.end() || !button->second) {
        return;
    }
    _feedItemTypes.push_back(feedItemType);
    // With News and Bonus registered the size is 2 and both buttons stay hidden; a third kind
    // makes it 3 and shows all three together.
    const bool shown = _feedItemTypes.size() > 2;
    for (const EFeedItemType kind : _feedItemTypes) {
        if (const Platform::Ref<Platform::Button>& kindButton = _navigationItems.at(kind)) {
            kindButton->GetGameObject().SetActive(shown);
        }
    }
}

void FeedWindowView::SetSelected(EFeedItemType feedItemType) {
    for (const auto& [kind, chip] : _chips) {
        const bool selected = kind == feedItemType;
        if (chip.Fill) {
            chip.Fill->SetColor(selected ? Platform::Theme::Colors::Accent
                                         : Platform::Theme::Colors::Surface);
        }
        if (chip.Label) {
            chip.Label->SetColor(selected ? Platform::Theme::Colors::TextOnAccent
                                          : Platform::Theme::Colors::TextSecondary);
        }
    }
}

void FeedWindowView::SetFailedPage(Platform::GameObject* failedPage, Platform::Button* retryButton) {
    _failedPage = failedPage;
    _retryButton = retryButton;
    // Brings the new page in line with the remembered state, so the two setters may be called in
    // either order.
    SetLoadFailed(_loadFailed);
}

void FeedWindowView::SetLoadFailed(bool failed) {
    _loadFailed = failed;
    if (_failedPage) {
        _failedPage->SetActive(failed);
    }
}

Platform::Observable<Platform::Unit> FeedWindowView::RetryPressed() const {
    if (_retryButton) {
        return _retryButton->OnClick();
    }
    // Without a button this gives a stream that never emits, so a caller can merge it without a
    // check.
    return Platform::Observable<Platform::Unit>::Create(
        [](Platform::Observer<Platform::Unit>) { return Platform::Disposable(); });
}

} // namespace Companion

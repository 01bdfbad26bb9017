#pragma once

#include "Common/SerializableDictionary/SerializableDictionary.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Graphic.h"
#include "UI/Window/FadeWindowView.h"
#include "Utils/EFeedItemType.h"

#include <vector>

namespace Companion {

// The filter buttons of the feed, by the kind each shows (All shows every card).
using NavigationItems = SerializableDictionary<EFeedItemType, Platform::Ref<Platform::Button>>;

// The feed window's view: the cards under a bar of filter buttons. The kind
// buttons show once more than two kinds have cards; All always shows. Main
// thread only.
class FeedWindowView : public FadeWindowView {
public:
    static constexpr std::size_t MaxKinds = 4;

    // A filter button's look: its fill and its label.
    struct Chip {
        Platform::Ref<Platform::Graphic> Fill;
        Platform::Ref<Platform::Graphic> Label;
    };

    void SetContentRoot(Platform::RectTransform* contentRoot) { _contentRoot = contentRoot; }
    Platform::RectTransform* ContentRoot() const { return _contentRoot.Get(); }
    const Companion::NavigationItems& NavigationItems() const { return _navigationItems; }
    void SetNavigationItems(Companion::NavigationItems items,
                            std::unordered_map<EFeedItemType, Chip> chips = {});

    // Registers a card's kind for the bar. A kind without a button, and any
    // kind past the fourth, is not registered.
    void UpdateNavBar(EFeedItemType feedItemType);
    const std::vector<EFeedItemType>& RegisteredKinds() const { return _feedItemTypes; }
    // Marks the chosen filter's button.
    void SetSelected(EFeedItemType feedItemType);

    // The look under the cards while the next page could not be loaded, and
    // its button that tries again.
    void SetFailedPage(Platform::GameObject* failedPage, Platform::Button* retryButton);
    void SetLoadFailed(bool failed);
    bool IsLoadFailed() const { return _loadFailed; }
    Platform::Observable<Platform::Unit> RetryPressed() const;

private:
    Platform::Ref<Platform::RectTransform> _contentRoot;
    Companion::NavigationItems _navigationItems;
    std::unordered_map<EFeedItemType, Chip> _chips;
    std::vector<EFeedItemType> _feedItemTypes;
    Platform::Ref<Platform::GameObject> _failedPage;
    Platform::Ref<Platform::Button> _retryButton;
    bool _loadFailed = false;
};

} // namespace Companion

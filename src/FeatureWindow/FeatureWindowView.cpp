/*
 * Switches between prebuilt feature pages and passes the player to the video display. Setup
 * supplies the scene objects and Construct the logger; Open then picks the page from the map by
 * type. Objects here are reached through Ref::Get, so a destroyed one is skipped.
 */
#include "FeatureWindow/FeatureWindowView.h"

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Scene/RectTransform.h"

#include <string>

namespace Companion {

void FeatureWindowView::Setup(FeatureContent featureContent, VideoDisplay* videoTarget,
                              Platform::ScrollRect* scrollView, Platform::Button* backButton) {
    _featureContent = std::move(featureContent);
    _videoTarget = Platform::Ref<VideoDisplay>(videoTarget);
    _scrollView = Platform::Ref<Platform::ScrollRect>(scrollView);
    _backButton = Platform::Ref<Platform::Button>(backButton);
}

void FeatureWindowView::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &FeatureWindowView::Construct);
}

void FeatureWindowView::Construct(std::shared_ptr<ILogger> logger) {
    _logger = std::move(logger);
}

void FeatureWindowView::SetMediaPlayer(Platform::MediaPlayer* player) {
    if (VideoDisplay* display = _videoTarget.Get()) {
        display->SetPlayer(player);
    }
}

void FeatureWindowView::Open(EFeatureType type) {
    // Hiding comes before the lookup, so the previous page goes away even when the new type has no
    // page.
    for (const auto& [feature, page] : _featureContent) {
        if (Platform::GameObject* object = page.Get()) {
            object->SetActive(false);
        }
    }
    const auto found = _featureContent.find(type);
    Platform::GameObject* page = found != _featureContent.end() ? found->second.Get() : nullptr;
    if (page == nullptr) {
        if (_logger) {
            _logger->Warning("No page for the feature " + std::to_string(static_cast<int>(type)));
        }
        return;
    }
    page->SetActive(true);
    if (Platform::ScrollRect* scroll = _scrollView.Get()) {
        // The new page becomes the scroll content before the position is set, since the position
        // is relative to that content.
        scroll->SetContent(page->GetComponent<Platform::RectTransform>());
        scroll->SetVerticalNormalizedPosition(1);
    }
}

} // namespace Companion

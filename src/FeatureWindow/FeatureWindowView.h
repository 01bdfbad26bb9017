#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollRect.h"
#include "UI/Window/FadeWindowView.h"
#include "Utils/EFeatureType.h"
#include "VideoPlayer/VideoDisplay.h"

#include <memory>
#include <unordered_map>

namespace Companion {

// The page object of each feature type, authored with the scene.
using FeatureContent = std::unordered_map<EFeatureType, Platform::Ref<Platform::GameObject>>;

// The feature page: the video player's picture, the requested feature's
// page in a scroll view and a back button. Main thread only.
class FeatureWindowView : public FadeWindowView, public Platform::IInjectable {
public:
    void Setup(FeatureContent featureContent, VideoDisplay* videoTarget, Platform::ScrollRect* scrollView,
               Platform::Button* backButton);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ILogger> logger);

    Platform::Observable<Platform::Unit> BackButtonPressed() const { return (*_backButton).OnClick(); }
    // The player `_videoTarget` shows.
    void SetMediaPlayer(Platform::MediaPlayer* player);
    // Shows only the page of `type` and scrolls it; a type without a page
    // hides every page and logs a warning.
    void Open(EFeatureType type);

private:
    FeatureContent _featureContent;
    Platform::Ref<VideoDisplay> _videoTarget;
    Platform::Ref<Platform::ScrollRect> _scrollView;
    Platform::Ref<Platform::Button> _backButton;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

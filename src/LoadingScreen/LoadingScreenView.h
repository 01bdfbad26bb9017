#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "UI/Window/FadeWindowView.h"

#include <memory>
#include <optional>

namespace Companion {

// The loading screen: a gold emblem of three parts turning about the
// vertical axis while it shows, over "Getting ready"; when the loads fail,
// a short message with a Retry button in place of the turning. Built by the
// "LoadingScreenView" asset builder. Main thread only.
class LoadingScreenView final : public FadeWindowView, public Platform::IInjectable {
public:
    struct Parts {
        Platform::RectTransform* TopPike = nullptr;
        Platform::RectTransform* BottomPike = nullptr;
        Platform::RectTransform* MiddlePart = nullptr;
        MotionParameters PikeMotionParameters;
        Platform::GameObject* LoadingGroup = nullptr;
        Platform::GameObject* FailedGroup = nullptr;
        Platform::Button* RetryButton = nullptr;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ILogger> logger);

    Platform::Button* RetryButton() const { return _retryButton.Get(); }
    // The failed look (message and Retry) or the loading look.
    void SetLoadFailed(bool isLoadFailed);
    bool IsAnimating() const { return _cancellationTokenSource.has_value(); }

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;
    void OnDestroyInternal() override;

private:
    Platform::Task<> PlayPikeAnimation(Platform::CancellationToken token);
    Platform::Task<> CreateHeadsRotationAnimation(float rotationTo, Platform::CancellationToken token);
    void StartAnimation(Platform::CancellationToken token);
    void StopAnimation();

    Platform::Ref<Platform::RectTransform> _topPike;
    Platform::Ref<Platform::RectTransform> _bottomPike;
    Platform::Ref<Platform::RectTransform> _middlePart;
    MotionParameters _pikeMotionParameters;
    Platform::Ref<Platform::GameObject> _loadingGroup;
    Platform::Ref<Platform::GameObject> _failedGroup;
    Platform::Ref<Platform::Button> _retryButton;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    std::shared_ptr<ILogger> _logger;
    bool _isShown = false;
    Platform::CancellationToken _showToken;
};

} // namespace Companion

/*
 * Drives the welcome screen's visible parts. Setup stores what the builder made, SetPlayer hands
 * the player to the video display, LateUpdate matches the picture's opacity to its texture, and
 * hiding runs the spike's rise beside the inherited fade.
 */
#include "TutorialWindows/WelcomeTutorialWindow/WelcomeTutorialView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RawImage.h"

namespace Companion {

void WelcomeTutorialView::Setup(const Parts& parts) {
    _continueButton = parts.ContinueButton;
    _pikeRectTransform = parts.PikeRectTransform;
    _targetGUI = parts.TargetGUI;
    _pikeMoveDelta = parts.PikeMoveDelta;
    _pikeMotionParameters = parts.PikeMotionParameters;
}

void WelcomeTutorialView::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &WelcomeTutorialView::Construct);
}

void WelcomeTutorialView::Construct(std::shared_ptr<ILogger> logger) {
    _logger = std::move(logger);
}

void WelcomeTutorialView::SetPlayer(Platform::MediaPlayer* mediaPlayer) {
    if (VideoDisplay* display = _targetGUI.Get()) {
        display->SetPlayer(mediaPlayer);
    }
}

void WelcomeTutorialView::LateUpdate() {
    VideoDisplay* display = _targetGUI.Get();
    auto* image = display != nullptr ? display->GetComponent<Platform::RawImage>() : nullptr;
    if (image == nullptr) {
        return;
    }
    // Tested every frame because a texture can come or go without a call to this view.
    const float alpha = image->Texture() ? 1.0F : 0.0F;
    if (image->GetColor().a != alpha) {
        image->SetColor({1, 1, 1, alpha});
    }
}

Platform::Task<> WelcomeTutorialView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    // Started without awaiting, so the rise and the fade overlap. A failed rise is reported
    // through the logger and does not stop the window from hiding; the hide itself ends with the
    // fade.
    TaskExtension::ForgetIgnoreOperationCancelledException(SwipePike(cancellationToken), _logger,
                                                           "Failed to swipe pike", this);
    Platform::Task<> fade = FadeWindowView::HideInternalAsync(cancellationToken);
    co_await fade;
}

Platform::Task<> WelcomeTutorialView::SwipePike(Platform::CancellationToken token) {
    Platform::RectTransform* pike = _pikeRectTransform.Get();
    if (pike == nullptr) {
        co_return;
    }
    const glm::vec3 from = pike->LocalPosition();
    // Relative to where the spike stands now: from y 100 with a delta of 240 it ends at 340.
    const glm::vec3 to = from + glm::vec3(0, _pikeMoveDelta, 0);
    Platform::Task<> move = MotionExtension::CreateLocalPositionAnimation(
        *pike, from, to, _pikeMotionParameters, MotionExtension::CancelBehaviour::Cancel, token);
    co_await move;
}

} // namespace Companion

#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "UI/Window/FadeWindowView.h"
#include "VideoPlayer/VideoDisplay.h"

#include <memory>

namespace Companion {

// The welcome screen: the scene's video on a card, a gold spike above it
// that rises as the window goes, and the continue button. Built by the
// "WelcomeTutorialView" asset builder. Main thread only.
class WelcomeTutorialView final : public FadeWindowView, public Platform::IInjectable {
public:
    struct Parts {
        Platform::Button* ContinueButton = nullptr;
        Platform::RectTransform* PikeRectTransform = nullptr;
        VideoDisplay* TargetGUI = nullptr;
        float PikeMoveDelta = 0;
        MotionParameters PikeMotionParameters;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ILogger> logger);

    Platform::Button* ContinueButton() const { return _continueButton.Get(); }
    // Shows `mediaPlayer`'s picture on the card; none clears it.
    void SetPlayer(Platform::MediaPlayer* mediaPlayer);
    VideoDisplay* TargetGUI() const { return _targetGUI.Get(); }

protected:
    // The card shows its surface, not a white frame, until a picture comes.
    void LateUpdate() override;
    // The spike rises while the window fades out.
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Task<> SwipePike(Platform::CancellationToken token);

    Platform::Ref<Platform::Button> _continueButton;
    Platform::Ref<Platform::RectTransform> _pikeRectTransform;
    Platform::Ref<VideoDisplay> _targetGUI;
    float _pikeMoveDelta = 0;
    MotionParameters _pikeMotionParameters;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

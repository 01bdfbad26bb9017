#pragma once

#include "Db/GlassesParameters/IGlassesParameters.h"
#include "GlassesWindow/EGlassesScanState.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Media/WebCamTexture.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/AspectRatioFitter.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RawImage.h"
#include "UI/Window/FadeWindowView.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace Companion {

// The live camera picture in a masked viewfinder with the scan frame and
// the pending, success and failed icons. Shown at once (no fade in): the
// camera part fades in when a texture arrives. Built by the "GlassesView"
// asset builder. Main thread only.
class GlassesView : public FadeWindowView, public Platform::IInjectable {
public:
    struct Parts {
        Platform::CanvasGroup* GlassesParent = nullptr;
        Platform::AspectRatioFitter* ImageRatioFitter = nullptr;
        Platform::RawImage* MaskedImage = nullptr;
        Platform::Image* MaskColoredImage = nullptr;
        Platform::Image* FrameImage = nullptr;
        Platform::Graphic* PendingIcon = nullptr;
        Platform::Graphic* SuccessIcon = nullptr;
        Platform::Graphic* FailedIcon = nullptr;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<IGlassesParameters> glassesParameters, std::shared_ptr<ILogger> logger);

    // Shows `texture` and fades the camera part in; an empty texture or the
    // one already shown changes nothing. A new texture ends the previous
    // one's orientation loop.
    Platform::Task<> AssignCameraTexture(std::shared_ptr<Platform::WebCamTexture> texture,
                                         Platform::CancellationToken token);
    // Plays the look of `state`, then calls `callback` (also when the look
    // failed, so the model's change never waits for ever).
    Platform::Task<> ChangeGlassesState(EGlassesScanState state, std::function<void()> callback,
                                        Platform::CancellationToken token);
    // Until `token` ends: at every end of frame, the image's ratio and
    // rotation follow the camera's picture.
    Platform::Task<> CorrectTextureOrientation(std::shared_ptr<Platform::WebCamTexture> texture,
                                               Platform::CancellationToken token);
    // The ratio and rotation for a picture, none for one under 100 pixels.
    struct Orientation {
        float Ratio;
        glm::vec3 Rotation;
    };
    static std::optional<Orientation> OrientationOf(int width, int height, bool verticallyMirrored,
                                                    int rotationAngle);

    // The part of a `width` × `height` picture that covers `target` without
    // stretching: the middle, cut on the longer side.
    static Platform::Rect CoverUvRect(int width, int height, const Platform::Rect& target);

    Platform::Task<> PlayPendingDisableAnimation(Platform::CancellationToken token);
    Platform::Task<> SuccessAnimation(Platform::CancellationToken token);
    Platform::Task<> FailAnimation(Platform::CancellationToken token);
    void ResetAnimationsValues();

    const Parts& GetParts() const { return _parts; }

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    void OnDestroyInternal() override;

private:
    Parts _parts;
    std::shared_ptr<IGlassesParameters> _glassesParameters;
    std::shared_ptr<ILogger> _logger;
    glm::vec2 _baseFrameSize{0, 0};
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    std::shared_ptr<Platform::WebCamTexture> _shownTexture;
};

} // namespace Companion

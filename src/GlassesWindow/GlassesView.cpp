/*
 * Shows the camera picture and plays the look of each scan state on the icons, the tint and the
 * frame. Setup must run before Construct, which measures the frame through the parts;
 * ShowInternalAsync then puts the animated values back to their start for an opening. A new
 * texture gets a loop that refits the picture at each end of frame, under a token source the view
 * owns. The looks run under the token that came with their state, so changing the texture does not
 * stop them.
 */
#include "GlassesWindow/GlassesView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Logger/LoggerExtensions.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Scene/GameObject.h"

#include <exception>
#include <utility>
#include <vector>

namespace Companion {

namespace {

// One degree short of a full turn: -360 would be the same orientation as 0.
constexpr glm::vec3 Turned{0, 0, -359};
// The angle a cancelled success or fail look puts its icon back to.
constexpr glm::vec3 HalfTurned{0, 0, -180};
constexpr Platform::Color Clear{0, 0, 0, 0};

Platform::RectTransform& RectOf(const Platform::Graphic& graphic) {
    return graphic.GetRectTransform();
}

// Changes only the alpha and writes the rest of the colour back, so an icon keeps the tint it was
// built with.
void SetAlpha(Platform::Graphic& graphic, float alpha) {
    Platform::Color colour = graphic.GetColor();
    colour.a = alpha;
    graphic.SetColor(colour);
}

} // namespace

// Keeps plain pointers and owns none of the objects, so they must live as long as the view uses
// them.
void GlassesView::Setup(const Parts& parts) {
    _parts = parts;
}

void GlassesView::Inject(Platform::IObjectResolver& resolver) {
    Construct(resolver.Resolve<IGlassesParameters>(), resolver.Resolve<ILogger>());
}

void GlassesView::Construct(std::shared_ptr<IGlassesParameters> glassesParameters,
                            std::shared_ptr<ILogger> logger) {
    _glassesParameters = std::move(glassesParameters);
    _logger = std::move(logger);
    // The size the frame was built with becomes the base: the pending look adds its delta to it
    // and a reset returns to it. Without a frame the base stays zero.
    if (_parts.FrameImage != nullptr) {
        _baseFrameSize = RectOf(*_parts.FrameImage).SizeDelta();
    }
}

Platform::Task<> GlassesView::AssignCameraTexture(std::shared_ptr<Platform::WebCamTexture> texture,
                                                  Platform::CancellationToken token) {
    // The model publishes null when the camera stops. Returning before the cancel below leaves the
    // last picture and its loop untouched by this call.
    if (texture == nullptr || texture == _shownTexture) {
        co_return;
    }
    // The old texture's loop would keep writing its own ratio over the new one.
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
    }
    // Linked, so the loop ends on whichever comes first: the caller's token, the view's
    // destruction, or the next texture cancelling this source.
    _cancellationTokenSource =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()});
    _shownTexture = texture;
    _parts.MaskedImage->SetTexture(texture->Texture());
    // Detached, because the loop has no end of its own and awaiting it would hold back the fade
    // below. The error handler has its own copy of the logger pointer and does not read the view's
    // field.
    Platform::Forget(CorrectTextureOrientation(texture, _cancellationTokenSource->Token()),
                     [logger = _logger, context = Platform::LogContext(this)](std::exception_ptr error) {
                         if (logger) {
                             logger->Error("Error while correcting texture orientation", error, context);
                         }
                     });
    Platform::Task<> fade = MotionExtension::CreateOpacityTask(
        *_parts.GlassesParent, 0, 1, _glassesParameters->CameraFadeMotionParameters(),
        Platform::CancelBehaviour::Cancel, token);
    co_await fade;
}

std::optional<GlassesView::Orientation>
GlassesView::OrientationOf(int width, int height, bool verticallyMirrored, int rotationAngle) {
    // With either side under 100 pixels there is no orientation, and the loop leaves ratio,
    // rotation and crop as they are until a later frame gives one.
    if (width < 100 || height < 100) {
        return std::nullopt;
    }
    // Longer side over shorter, so the ratio is never below 1: 1280 by 720 and 720 by 1280 both
    // give about 1.78.
    const float ratio = width > height ? static_cast<float>(width) / static_cast<float>(height)
                                       : static_cast<float>(height) / static_cast<float>(width);
    // Mirroring becomes a half turn about y, and the camera's angle is applied with its sign
    // reversed: a rotation angle of 90 gives z = -90.
    return Orientation{ratio, {0, verticallyMirrored ? 180.0F : 0.0F, -static_cast<float>(rotationAngle)}};
}

Platform::Rect GlassesView::CoverUvRect(int width, int height, const Platform::Rect& target) {
    // Empty sizes give the whole picture, which also keeps the divisions below away from zero.
    if (width <= 0 || height <= 0 || target.Width <= 0 || target.Height <= 0) {
        return Platform::Rect{0, 0, 1, 1};
    }
    const float picture = static_cast<float>(width) / static_cast<float>(height);
    const float shown = target.Width / target.Height;
    // The picture is wider than the target: keep the full height and cut both sides evenly. For
    // 1600 by 1200 into 1080 by 2400, picture is 1.333 and shown 0.45, so part is 0.3375 and x
    // starts at 0.33125.
    if (picture > shown) {
        const float part = shown / picture;
        return Platform::Rect{(1 - part) / 2, 0, part, 1};
    }
    // The picture is narrower: keep the full width and cut top and bottom. For 900 by 1800 into a
    // square, part is 0.5 and y starts at 0.25. Equal ratios also come here and give part 1, the
    // whole picture.
    const float part = picture / shown;
    return Platform::Rect{0, (1 - part) / 2, 1, part};
}

Platform::Task<> GlassesView::CorrectTextureOrientation(std::shared_ptr<Platform::WebCamTexture> texture,
                                                        Platform::CancellationToken token) {
    // Nothing in the body leaves the loop: it ends when the token is cancelled or something inside
    // throws.
    while (true) {
        Platform::Task<> frame = Platform::EndOfFrame(token);
        co_await frame;
        // The wait stands at the top of the loop, so this continue still gives up a frame and does
        // not spin.
        if (texture == nullptr || texture->IsDestroyed()) {
            continue;
        }
        // The camera's picture exists only from its first frame on.
        if (const Platform::TextureHandle picture = texture->Texture();
            picture && !(_parts.MaskedImage->Texture() == picture)) {
            // Reached only when the handle differs from the one shown, so an unchanged picture is
            // not set again every frame.
            _parts.MaskedImage->SetTexture(picture);
        }
        // Applied again on each pass, so a change in the camera's size, mirroring or angle shows
        // at the next end of frame. The crop is measured against the image's current rect.
        if (const auto orientation =
                OrientationOf(texture->Width(), texture->Height(), texture->VideoVerticallyMirrored(),
                              texture->VideoRotationAngle())) {
            _parts.ImageRatioFitter->SetAspectRatio(orientation->Ratio);
            _parts.MaskedImage->GetRectTransform().SetLocalEulerAngles(orientation->Rotation);
            _parts.MaskedImage->SetUvRect(CoverUvRect(texture->Width(), texture->Height(),
                                                      _parts.MaskedImage->GetRectTransform().GetRect()));
        }
    }
}

Platform::Task<> GlassesView::ChangeGlassesState(EGlassesScanState state, std::function<void()> callback,
                                                 Platform::CancellationToken token) {
    // Holds an error until the callback has run; it is then rethrown so the caller still gets it.
    std::exception_ptr failure;
    try {
        if (state == EGlassesScanState::Success || state == EGlassesScanState::Failed) {
            // Started beside the result's own look and not awaited, so the callback does not
            // depend on when the pending icon has gone.
            Platform::Forget(PlayPendingDisableAnimation(token));
        }
        switch (state) {
        case EGlassesScanState::Pending:
            SetAlpha(*_parts.PendingIcon, 1);
            break;
        case EGlassesScanState::Success: {
            Platform::Task<> success = SuccessAnimation(token);
            // Awaited, so the callback comes only after the whole success look. A cancel counts as
            // an end too, because SuccessAnimation catches it.
            co_await success;
            break;
        }
        case EGlassesScanState::Failed:
            // Only started: the callback follows at once, and the model's change can complete
            // while the fail look still plays.
            Platform::Forget(FailAnimation(token));
            break;
        default:
            break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Called whatever happened: the model's change waits for it.
    if (callback) {
        callback();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Turns and fades the pending icon while the frame fades and resizes, all with one motion so they
// run together. A cancel is not caught here; ResetAnimationsValues is what restores these values.
Platform::Task<> GlassesView::PlayPendingDisableAnimation(Platform::CancellationToken token) {
    const MotionParameters motion = _glassesParameters->PendingDisableMotionParameters();
    Platform::RectTransform& pending = RectOf(*_parts.PendingIcon);
    Platform::RectTransform& frame = RectOf(*_parts.FrameImage);
    const float delta = _glassesParameters->FrameSizeDelta();
    std::vector<Platform::Task<>> tweens;
    tweens.push_back(MotionExtension::CreateRotationAnimation(
        pending, pending.LocalEulerAngles(), Turned, motion, Platform::CancelBehaviour::Cancel, token));
    tweens.push_back(MotionExtension::CreateOpacityTask(*_parts.PendingIcon, 1, 0, motion,
                                                        Platform::CancelBehaviour::Cancel, token));
    tweens.push_back(MotionExtension::CreateOpacityTask(*_parts.FrameImage, 1, 0, motion,
                                                        Platform::CancelBehaviour::Cancel, token));
    // The target comes from the base size and not the current one, so playing it again does not
    // add the delta twice: a base of 720 with a delta of 40 ends at 760 each time.
    tweens.push_back(MotionExtension::CreateSizeDeltaAnimation(
        frame, frame.SizeDelta(), _baseFrameSize + glm::vec2(delta, delta), motion,
        Platform::CancelBehaviour::Cancel, token));
    Platform::Task<> all = Platform::WhenAll(std::move(tweens));
    co_await all;
}

Platform::Task<> GlassesView::SuccessAnimation(Platform::CancellationToken token) {
    Platform::RectTransform& icon = RectOf(*_parts.SuccessIcon);
    std::vector<Platform::Task<>> tweens;
    tweens.push_back(MotionExtension::CreateOpacityTask(
        *_parts.SuccessIcon, 0, 1, _glassesParameters->ScanningElementsMotionParameters(),
        Platform::CancelBehaviour::Cancel, token));
    tweens.push_back(MotionExtension::CreateRotationAnimation(icon, icon.LocalEulerAngles(), Turned,
                                                              _glassesParameters->SuccessMotionParameters(),
                                                              Platform::CancelBehaviour::Cancel, token));
    // Starts from the tint's present colour, so one left by a finished fail look blends into the
    // success colour without a jump.
    tweens.push_back(MotionExtension::CreateGraphicColorAnimation(
        *_parts.MaskColoredImage, _parts.MaskColoredImage->GetColor(), _glassesParameters->SuccessColor(),
        _glassesParameters->SuccessMotionParameters(), Platform::CancelBehaviour::Cancel, token));
    Platform::Task<> all = Platform::WhenAll(std::move(tweens));
    try {
        co_await all;
    } catch (const Platform::OperationCanceledException&) {
        // A cancel rolls the look back to hidden and is not rethrown. Other errors pass on to
        // ChangeGlassesState.
        _parts.MaskColoredImage->SetColor(Clear);
        SetAlpha(*_parts.SuccessIcon, 0);
        icon.SetLocalEulerAngles(HalfTurned);
    }
}

Platform::Task<> GlassesView::FailAnimation(Platform::CancellationToken token) {
    const MotionParameters motion = _glassesParameters->FailedMotionParameters();
    // Read before the tween is made, since the tween overwrites the colour and a cancel has to
    // bring it back.
    const Platform::Color before = _parts.MaskColoredImage->GetColor();
    Platform::RectTransform& icon = RectOf(*_parts.FailedIcon);
    std::vector<Platform::Task<>> tweens;
    tweens.push_back(MotionExtension::CreateOpacityTask(*_parts.FailedIcon, 0, 1, motion,
                                                        Platform::CancelBehaviour::Cancel, token));
    tweens.push_back(MotionExtension::CreateRotationAnimation(icon, icon.LocalEulerAngles(), Turned, motion,
                                                              Platform::CancelBehaviour::Cancel, token));
    tweens.push_back(MotionExtension::CreateGraphicColorAnimation(*_parts.MaskColoredImage, before,
                                                                  _glassesParameters->FailedColor(), motion,
                                                                  Platform::CancelBehaviour::Cancel, token));
    Platform::Task<> all = Platform::WhenAll(std::move(tweens));
    try {
        co_await all;
    } catch (const Platform::OperationCanceledException&) {
        // Back to the tint from before this look, where the success look goes back to clear.
        _parts.MaskColoredImage->SetColor(before);
        SetAlpha(*_parts.FailedIcon, 0);
        icon.SetLocalEulerAngles(HalfTurned);
    }
}

// Finished looks leave their end values in place, so an opening has to bring back the frame and
// hide the tint and the icons.
void GlassesView::ResetAnimationsValues() {
    RectOf(*_parts.FrameImage).SetSizeDelta(_baseFrameSize);
    SetAlpha(*_parts.FrameImage, 1);
    RectOf(*_parts.PendingIcon).SetLocalEulerAngles({0, 0, 0});
    SetAlpha(*_parts.PendingIcon, 0);
    SetAlpha(*_parts.SuccessIcon, 0);
    _parts.MaskColoredImage->SetColor(Clear);
    SetAlpha(*_parts.FailedIcon, 0);
    RectOf(*_parts.FailedIcon).SetLocalEulerAngles(HalfTurned);
}

Platform::Task<> GlassesView::ShowInternalAsync(Platform::CancellationToken) {
    ResetAnimationsValues();
    _parts.GlassesParent->SetAlpha(0);
    if (Platform::CanvasGroup* group = AnimationCanvasGroup()) {
        group->SetAlpha(1);
        // Touches stop at this window and do not reach what lies beneath it.
        group->SetBlocksRaycasts(true);
    }
    return Platform::Task<>::CompletedTask();
}

void GlassesView::OnDestroyInternal() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        // Emptied after the cancel and dispose, so a second call finds no source and does nothing.
        _cancellationTokenSource.reset();
    }
}

} // namespace Companion

/*
 * Keeps a feature card's images in gentle random motion while the card is active. ActivateAsync
 * runs rounds in which each living image makes one cycle: turn and slide away, pause, return,
 * pause. Deactivate ends the loop through the cancellation source that both methods share. Presses
 * of the card's button are reported as its feature type.
 */
#include "MainWindow/FeaturesScroll/FeatureItemView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Core/CollectionPool.h"
#include "Platform/Device/Random.h"

namespace Companion {

void FeatureItemView::Setup(EFeatureType selfFeature, Platform::Button* button,
                            std::vector<Platform::RectTransform*> images) {
    _selfFeature = selfFeature;
    _button = button;
    // Cleared first, so a repeated Setup replaces the images instead of adding to them.
    _imageTransform.clear();
    for (Platform::RectTransform* image : images) {
        _imageTransform.emplace_back(image);
    }
}

Platform::Observable<EFeatureType> FeatureItemView::FeatureButtonPressed() const {
    // Copied so that the stream does not reach back into the view; a later Setup does not change
    // streams already handed out.
    const EFeatureType feature = _selfFeature;
    if (!_button) {
        // Without a button the stream never emits and never completes, so callers can subscribe
        // without a special case.
        return Platform::Observable<EFeatureType>::Create(
            [](Platform::Observer<EFeatureType>) { return Platform::Disposable(); });
    }
    return _button->OnClick().Select([feature](Platform::Unit) { return feature; });
}

Platform::Task<> FeatureItemView::ActivateAsync(const IMainWindowConfig& mainWindowConfig,
                                                Platform::CancellationToken token) {
    // Stops an earlier activation first, so its loop cannot start further rounds beside the new
    // one.
    Deactivate();
    // Either the caller's token or the destruction of this object ends the motion.
    _cancellationTokenSource =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()});
    // Kept locally because Deactivate empties the member while this coroutine is suspended, and a
    // new activation puts a different source there.
    const Platform::CancellationToken motion = _cancellationTokenSource->Token();
    while (!motion.IsCancellationRequested()) {
        Platform::PooledObject<std::vector<Platform::Task<>>> cycles =
            Platform::ListPool<Platform::Task<>>::GetPooled();
        // Collected anew each round, so images destroyed in the meantime drop out.
        for (const Platform::Ref<Platform::RectTransform>& image : _imageTransform) {
            if (image) {
                cycles->push_back(CycleAsync(*image, mainWindowConfig, motion));
            }
        }
        // With no living image there is nothing to wait for, and the loop would spin without ever
        // yielding.
        if (cycles->empty()) {
            co_return;
        }
        // The round lasts as long as its slowest image; the others wait, and all start the next
        // round together.
        Platform::Task<> all = Platform::WhenAll(*cycles);
        co_await all;
    }
}

Platform::Task<> FeatureItemView::CycleAsync(Platform::RectTransform& image, const IMainWindowConfig& config,
                                             Platform::CancellationToken token) {
    // A plain reference cannot tell that its object was destroyed during an await; this Ref can.
    const Platform::Ref<Platform::RectTransform> alive(&image);
    // The way back ends at these values, so random offsets do not add up over the rounds. An image
    // resting at 10 degrees and turned by 4 goes to 14 and back to 10.
    const glm::vec3 restingRotation = image.LocalEulerAngles();
    const glm::vec3 restingPosition = image.LocalPosition();

    const float angle = Platform::Random::Range(config.RotationRange().x, config.RotationRange().y);
    const float offset = Platform::Random::Range(config.MoveRange().x, config.MoveRange().y);
    // One duration serves both turn and slide, so they end together; the way back draws its own.
    const float duration =
        Platform::Random::Range(config.MotionDurationRange().x, config.MotionDurationRange().y);
    const glm::vec3 rotation = image.LocalEulerAngles();
    const glm::vec3 position = image.LocalPosition();
    Platform::Task<> turn = MotionExtension::CreateRotationAnimation(
        image, rotation, rotation + glm::vec3(0.0F, 0.0F, angle), duration, config.MoveEase(),
        Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> slide = MotionExtension::CreateLocalPositionAnimation(
        image, position, {position.x + offset, position.y, 0.0F}, duration, config.MoveEase(),
        Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> drift = Platform::WhenAll(std::move(turn), std::move(slide));
    co_await drift;

    // The pauses run out even when the card is stopped meanwhile.
    Platform::Task<> pause = Platform::Delay(config.DelayBetweenMotions());
    co_await pause;
    // Checked after the pause and before the image is touched again, since the card may have been
    // stopped or the image destroyed meanwhile. A cancelled cycle leaves here without starting the
    // way back.
    if (token.IsCancellationRequested() || !alive) {
        co_return;
    }
    const float back =
        Platform::Random::Range(config.MotionDurationRange().x, config.MotionDurationRange().y);
    Platform::Task<> unturn =
        MotionExtension::CreateRotationAnimation(image, image.LocalEulerAngles(), restingRotation, back,
                                                 config.MoveEase(), Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> ret = MotionExtension::CreateLocalPositionAnimation(
        image, image.LocalPosition(), {restingPosition.x, restingPosition.y, 0.0F}, back, config.MoveEase(),
        Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> returning = Platform::WhenAll(std::move(unturn), std::move(ret));
    co_await returning;
    pause = Platform::Delay(config.DelayBetweenMotions());
    co_await pause;
}

void FeatureItemView::Deactivate() {
    if (_cancellationTokenSource) {
        // The member is emptied before Cancel, because cancelling can run waiting code at once. If
        // that code calls Deactivate again, it finds nothing to stop, and a source it newly stores
        // is not wiped afterwards.
        Platform::CancellationTokenSource source = *_cancellationTokenSource;
        _cancellationTokenSource.reset();
        source.Cancel();
        source.Dispose();
    }
}

} // namespace Companion

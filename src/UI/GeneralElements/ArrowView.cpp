/*
 * Loops an arrow image between a rest and a raised position, changing its opacity along with each
 * move. AnimateArrow takes a snapshot of the view's settings and hands it to Animate, which waits,
 * raises, waits and lowers until it is cancelled or the image is gone. Move builds the pair of
 * animations for one direction.
 */
#include "UI/GeneralElements/ArrowView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Scene/RectTransform.h"

namespace Companion {

namespace {

struct ArrowMotion {
    Platform::Ref<Platform::Image> Image;
    glm::vec2 Rest;
    glm::vec2 Raised;
    glm::vec2 Opacity;
    double Delay;
    MotionParameters Parameters;
};

// Creates the position and opacity animations with the same motion parameters and joins them, so
// the returned task finishes when both have. Going down swaps the ends of both. The image is
// dereferenced unchecked, so callers must test the reference first.
Platform::Task<> Move(const ArrowMotion& motion, bool up, const Platform::CancellationToken& token) {
    Platform::Image& image = *motion.Image;
    auto& rect = image.GetRectTransform();
    const float fromOpacity = up ? motion.Opacity.x : motion.Opacity.y;
    const float toOpacity = up ? motion.Opacity.y : motion.Opacity.x;
    Platform::Task<> position = MotionExtension::CreateAnchoredPositionAnimation(
        rect, up ? motion.Rest : motion.Raised, up ? motion.Raised : motion.Rest, motion.Parameters,
        Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> opacity = MotionExtension::CreateOpacityTask(
        image, fromOpacity, toOpacity, motion.Parameters, Platform::CancelBehaviour::Cancel, token);
    return Platform::WhenAll(std::move(position), std::move(opacity));
}

// Holds copies only: the view may be destroyed while this waits.
Platform::Task<> Animate(ArrowMotion motion, Platform::CancellationToken token) {
    while (!token.IsCancellationRequested() && motion.Image) {
        Platform::Task<> rest = Platform::Delay(motion.Delay, Platform::DelayType::DeltaTime, token);
        co_await rest;
        // The image may have been destroyed during the wait, and Move needs a live one.
        if (!motion.Image) {
            break;
        }
        Platform::Task<> rise = Move(motion, true, token);
        co_await rise;
        Platform::Task<> restRaised = Platform::Delay(motion.Delay, Platform::DelayType::DeltaTime, token);
        co_await restRaised;
        if (!motion.Image) {
            break;
        }
        Platform::Task<> sink = Move(motion, false, token);
        co_await sink;
    }
}

} // namespace

Platform::Task<> ArrowView::AnimateArrow(Platform::CancellationToken token) {
    Platform::Image* image = _arrowImage.Get();
    if (image == nullptr) {
        return Platform::Task<>::CompletedTask();
    }
    // The position at the time of the call becomes the rest position, so call this with the arrow
    // at rest. Rest y 10 and offset 20 swing between 10 and 30. Later changes to the authored
    // values don't reach a running loop.
    const glm::vec2 rest = image->GetRectTransform().AnchoredPosition();
    return Animate(ArrowMotion{_arrowImage, rest, rest + glm::vec2(0, _arrowOffset), _arrowOpacity,
                               static_cast<double>(_arrowDelay), _arrowParameters},
                   std::move(token));
}

} // namespace Companion

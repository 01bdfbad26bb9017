/*
 * Scrolls the content through a single inset, which drags shift directly and Update advances by
 * inertia. Press, drag and release hand speed on through _velocity and _velocityToAddOnDragEnd.
 * The drag handlers do not touch the content: Update clamps the inset, writes it to the anchored
 * position and then tests the ends, in that order, so the edge streams see a valid inset.
 */
#include "UI/Common/FastScrollRect.h"

#include "Platform/Async/Time.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Companion {

namespace {

// Below this a speed no longer moves the content.
constexpr double RestingSpeed = 0.001;
// A release slower than this does not fling.
constexpr double MinFlingSpeed = 3;
// A finger held still longer than this (or one frame) before release does not fling.
constexpr float StillBeforeRelease = 0.1f;

float GameTime() {
    return static_cast<float>(Platform::Time::TimeSinceStart());
}

float UnscaledFrameTime() {
    return static_cast<float>(Platform::Time::UnscaledDeltaTime());
}

} // namespace

float FastScrollRect::ViewportSize() const {
    const Platform::RectTransform* viewport = _viewport.Get();
    if (viewport == nullptr) {
        return 0;
    }
    const Platform::Rect rect = viewport->GetRect();
    return _isVertical ? rect.Height : rect.Width;
}

float FastScrollRect::ContentSize() const {
    const Platform::RectTransform* content = _content.Get();
    if (content == nullptr) {
        return 0;
    }
    const Platform::Rect rect = content->GetRect();
    return _isVertical ? rect.Height : rect.Width;
}

float FastScrollRect::VirtualScrollableArea() const {
    // Content shorter than the viewport gives 0, not a negative range.
    return std::max(0.0f, ContentSize() - ViewportSize());
}

glm::vec2 FastScrollRect::PointerLocalPosition(glm::vec2 screenPosition) const {
    const Platform::RectTransform* viewport = _viewport.Get();
    if (viewport == nullptr) {
        return _lastPointerLocalPosition;
    }
    // A point that cannot be mapped repeats the last one, so the drag sees no movement instead of
    // a jump.
    return viewport->ScreenPointToLocalPoint(screenPosition).value_or(_lastPointerLocalPosition);
}

double FastScrollRect::AlongAxis(glm::vec2 point) const {
    // Horizontally the end lies to the right, so the content moves left as
    // the inset grows: a finger moving left scrolls towards the end.
    return _isVertical ? point.y : -point.x;
}

float FastScrollRect::ClampSpeed(double velocity) const {
    return std::clamp(static_cast<float>(velocity), -_maxSpeed, _maxSpeed);
}

void FastScrollRect::ResetMotion() {
    _velocity = 0;
    _velocityToAddOnDragEnd = 0;
    _stackedDragSpeeds = 0;
}

void FastScrollRect::Update() {
    Platform::RectTransform* content = _content.Get();
    const float deltaTime = UnscaledFrameTime();
    if (content == nullptr || _viewport == nullptr || deltaTime <= 0) {
        return;
    }
    if (!_isDragging && std::abs(_velocity) > RestingSpeed) {
        _ctVirtualInsetFromVPS += _velocity * deltaTime;
        if (_useExponentialDecay) {
            // At the default rate of 6, a frame of 0.1 s keeps about 55% of the speed. Two frames
            // of 0.05 s multiply to the same factor, so the speed's decay does not depend on the
            // frame rate.
            const float factor = std::exp(-_decayRate * deltaTime);
            _velocity *= factor;
        } else {
            const float step = _deceleration * deltaTime;
            // Stops at zero instead of reversing: at 2000 and a 0.01 s frame the step is 20, and a
            // speed of 15 would otherwise become -5.
            if (std::abs(_velocity) <= step) {
                _velocity = 0;
            } else {
                _velocity -= _velocity > 0 ? step : -step;
            }
        }
        _velocity = ClampSpeed(_velocity);
    }
    ClampAndApply();
    CheckEdges();
}

void FastScrollRect::ClampAndApply() {
    const double area = VirtualScrollableArea();
    if (area <= 0) {
        _ctVirtualInsetFromVPS = 0;
        ResetMotion();
    } else if (_ctVirtualInsetFromVPS < 0 || _ctVirtualInsetFromVPS > area) {
        // With an area of 1000, an inset of 1030 becomes 1000 and the motion ends. This holds
        // during a drag too: the overshoot is dropped, so a finger that turns back moves the
        // content at once.
        _ctVirtualInsetFromVPS = std::clamp(_ctVirtualInsetFromVPS, 0.0, area);
        ResetMotion();
    }
    Platform::RectTransform& content = *_content;
    glm::vec2 position = content.AnchoredPosition();
    if (_isVertical) {
        position.y = static_cast<float>(_ctVirtualInsetFromVPS);
    } else {
        position.x = static_cast<float>(-_ctVirtualInsetFromVPS);
    }
    content.SetAnchoredPosition(position);
}

void FastScrollRect::CheckEdges() {
    const float area = VirtualScrollableArea();
    const auto inset = static_cast<float>(_ctVirtualInsetFromVPS);
    // With an area of 1000 and a threshold of 5, the start reaches up to 5 and the end begins at
    // 995. Content that fits the viewport is at both.
    const bool atStart = area <= 0 || inset <= _reachThreshold;
    const bool atEnd = area <= 0 || inset >= area - _reachThreshold;
    const bool allowed =
        (!_requireNotDragging || !_isDragging) &&
        (!_requireLowVelocity || std::abs(static_cast<float>(_velocity)) <= _velocityThreshold);
    // Leaving the region rearms the signal even when emitting is not allowed. An arrival during a
    // drag or at high speed leaves the flag unset, so it is emitted later, once allowed, if the
    // content is still there.
    if (!atStart) {
        _wasAtStart = false;
    } else if (allowed && !_wasAtStart) {
        _wasAtStart = true;
        _atStartCommand.OnNext();
    }
    if (!atEnd) {
        _wasAtEnd = false;
    } else if (allowed && !_wasAtEnd) {
        _wasAtEnd = true;
        _atEndCommand.OnNext();
    }
}

void FastScrollRect::OnInitializePotentialDrag(Platform::PointerEventData& eventData) {
    const float sinceRelease = GameTime() - _lastOnEndDragTime;
    // Stacking needs a press soon after a release while the content still moves fast enough; by
    // default within 0.5 s and above 50 units per second.
    const bool repeatedFling = _transientSpeedBetweenDrags && sinceRelease > 0 &&
                               sinceRelease < _transientWindow &&
                               std::abs(static_cast<float>(_velocity)) > _transientMinVelocity;
    if (repeatedFling) {
        if (_cutMovementOnPointerDown) {
            // Sets the speed aside for the release. Zeroing _velocity keeps OnBeginDrag from
            // adding it a second time.
            _velocityToAddOnDragEnd += _velocity;
            _velocity = 0;
        }
    } else {
        if (_cutMovementOnPointerDown) {
            _velocity = 0;
        }
        _velocityToAddOnDragEnd = 0;
        _stackedDragSpeeds = 0;
    }
    _lastPointerLocalPosition = PointerLocalPosition(eventData.Position);
}

void FastScrollRect::OnBeginDrag(Platform::PointerEventData& eventData) {
    if (_transientSpeedBetweenDrags) {
        // Picks up speed the press left running, which happens when movement is not cut on pointer
        // down.
        _velocityToAddOnDragEnd += _velocity;
    }
    _velocity = 0;
    _isDragging = true;
    _lastOnDragTime = GameTime();
    _lastPointerLocalPosition = PointerLocalPosition(eventData.Position);
}

void FastScrollRect::OnDrag(Platform::PointerEventData& eventData) {
    const glm::vec2 position = PointerLocalPosition(eventData.Position);
    const double delta = AlongAxis(position) - AlongAxis(_lastPointerLocalPosition);
    _lastPointerLocalPosition = position;
    _ctVirtualInsetFromVPS += delta;
    const float deltaTime = UnscaledFrameTime();
    // Without frame time the content still follows the finger, but no speed can be measured.
    if (deltaTime > 0) {
        double raw = delta / deltaTime;
        if (_inputSmoothing > 0) {
            // A smoothing of 0.25 with an old speed of 100 and a measured 200 gives 175.
            raw = _velocity + std::clamp(1 - _inputSmoothing, 0.0f, 1.0f) * (raw - _velocity);
        }
        _velocity = ClampSpeed(raw);
    }
    _lastOnDragTime = GameTime();
}

void FastScrollRect::OnEndDrag(Platform::PointerEventData&) {
    _isDragging = false;
    const float now = GameTime();
    const float still = std::max(now - _lastOnDragTime, 0.0f);
    // A finger that rested before lifting, or barely moved, ends all motion and loses any stacked
    // speed.
    if (still > std::max(UnscaledFrameTime(), StillBeforeRelease) || std::abs(_velocity) < MinFlingSpeed) {
        ResetMotion();
        _lastOnEndDragTime = now;
        return;
    }
    const double carried = _velocityToAddOnDragEnd;
    if (carried != 0 && (carried > 0) == (_velocity > 0)) {
        // Only flings in the same direction stack. A carried 400 plus a new 600 gives 1000 on the
        // first stacking and 2000 on the next with the same speeds, up to the speed limit. The
        // count's cap bounds the multiplier as well.
        _velocity = ClampSpeed((carried + _velocity) * (_stackedDragSpeeds + 1));
        if (_stackedDragSpeeds < _maxStackedDragSpeeds) {
            ++_stackedDragSpeeds;
        }
    } else {
        _stackedDragSpeeds = 0;
    }
    _velocityToAddOnDragEnd = 0;
    _lastOnEndDragTime = now;
}

} // namespace Companion

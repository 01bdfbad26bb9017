#pragma once

// The root scroll view of the signed-in windows: one axis, its own inertia
// (exponential or linear decay, a speed limit, stacked repeated flings),
// hard stops at both ends and two edge streams the feed loads its pages
// from.
//
// The inset is the scroll offset along the axis, in [0, VirtualScrollableArea]:
// 0 shows the content's start (top, or left), the full area its end. The
// content is anchored at the viewport's start: vertically its anchored y is
// the inset, horizontally its anchored x is minus the inset.
//
// Speeds and the inset are doubles; the decay factor, the clamps and the
// threshold tests are floats, and a velocity that passed a clamp keeps the
// float value. The per-frame step runs on the unscaled frame time, the drag
// timestamps and the repeated-fling window on game time. The edge streams
// emit once per arrival at an end, only on transitions, and never complete
// before the component is destroyed. Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventHandlers.h"

#include <glm/vec2.hpp>

namespace Companion {

class FastScrollRect : public Platform::Component,
                       public Platform::IInitializePotentialDragHandler,
                       public Platform::IBeginDragHandler,
                       public Platform::IDragHandler,
                       public Platform::IEndDragHandler {
public:
    Platform::Observable<Platform::Unit> AtStartObservable() const { return _atStartCommand; }
    Platform::Observable<Platform::Unit> AtEndObservable() const { return _atEndCommand; }
    // Reported at the end and not moved out of the end region since.
    bool IsAtEnd() const { return _wasAtEnd; }

    // Units per second along the axis, positive towards the end.
    double Velocity() const { return _velocity; }
    void SetVelocity(double velocity) { _velocity = velocity; }
    bool IsDragging() const { return _isDragging; }
    double Inset() const { return _ctVirtualInsetFromVPS; }

    float ViewportSize() const;
    float ContentSize() const;
    float VirtualScrollableArea() const;

    // Scene settings.
    Platform::RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(Platform::RectTransform* viewport) { _viewport = viewport; }
    Platform::RectTransform* Content() const { return _content.Get(); }
    void SetContent(Platform::RectTransform* content) { _content = content; }
    bool IsVertical() const { return _isVertical; }
    void SetIsVertical(bool isVertical) { _isVertical = isVertical; }
    void SetUseExponentialDecay(bool useExponentialDecay) { _useExponentialDecay = useExponentialDecay; }
    // Per second.
    void SetDecayRate(float decayRate) { _decayRate = decayRate; }
    // Units per second squared.
    void SetDeceleration(float deceleration) { _deceleration = deceleration; }
    float MaxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float maxSpeed) { _maxSpeed = maxSpeed; }
    void SetTransientSpeedBetweenDrags(bool transient) { _transientSpeedBetweenDrags = transient; }
    // Seconds after a release within which a press counts as a repeated fling.
    void SetTransientWindow(float seconds) { _transientWindow = seconds; }
    void SetTransientMinVelocity(float velocity) { _transientMinVelocity = velocity; }
    void SetCutMovementOnPointerDown(bool cut) { _cutMovementOnPointerDown = cut; }
    void SetMaxStackedDragSpeeds(int count) { _maxStackedDragSpeeds = count; }
    // Weight of the previous velocity when a drag move measures a new one.
    void SetInputSmoothing(float smoothing) { _inputSmoothing = smoothing; }
    // Distance from an end that counts as being there.
    void SetReachThreshold(float units) { _reachThreshold = units; }
    void SetRequireNotDragging(bool require) { _requireNotDragging = require; }
    void SetRequireLowVelocity(bool require) { _requireLowVelocity = require; }
    void SetVelocityThreshold(float velocity) { _velocityThreshold = velocity; }

    // The press: stops the motion, or keeps it to stack onto the next fling.
    void OnInitializePotentialDrag(Platform::PointerEventData& eventData) override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    // The fling rule.
    void OnEndDrag(Platform::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    glm::vec2 PointerLocalPosition(glm::vec2 screenPosition) const;
    // The axis coordinate of a local point, positive towards the end.
    double AlongAxis(glm::vec2 point) const;
    float ClampSpeed(double velocity) const;
    void ResetMotion();
    void ClampAndApply();
    void CheckEdges();

    Platform::Ref<Platform::RectTransform> _viewport;
    Platform::Ref<Platform::RectTransform> _content;
    bool _isVertical = true;
    bool _useExponentialDecay = true;
    float _decayRate = 6;
    float _deceleration = 2000;
    float _maxSpeed = 5000;
    bool _transientSpeedBetweenDrags = true;
    float _transientWindow = 0.5f;
    float _transientMinVelocity = 50;
    bool _cutMovementOnPointerDown = true;
    int _maxStackedDragSpeeds = 10;
    float _inputSmoothing = 0;
    float _reachThreshold = 5;
    bool _requireNotDragging = true;
    bool _requireLowVelocity = true;
    float _velocityThreshold = 20;

    double _ctVirtualInsetFromVPS = 0;
    double _velocity = 0;
    bool _isDragging = false;
    double _velocityToAddOnDragEnd = 0;
    int _stackedDragSpeeds = 0;
    float _lastOnDragTime = -100;
    float _lastOnEndDragTime = -100;
    glm::vec2 _lastPointerLocalPosition{0.0f};
    bool _wasAtStart = false;
    bool _wasAtEnd = false;
    Platform::Subject<Platform::Unit> _atStartCommand;
    Platform::Subject<Platform::Unit> _atEndCommand;
};

} // namespace Companion

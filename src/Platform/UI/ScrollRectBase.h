#pragma once

// What the scroll views share: a content rectangle moved inside a viewport
// by dragging and by the wheel, on one or both axes, with elastic or
// clamped edges, inertia after release and optional scrollbars. Positions
// are the content's anchored position. Movement runs once per frame in
// LateUpdate on the unscaled frame time; OnValueChanged emits the
// normalized position on frames where something moved.
//
// It receives no pointer events itself: ScrollRect does, and a view that
// moves only when its owner forwards the pointer operations derives from
// this directly. Main thread only.

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/ICanvasElement.h"

#include <glm/vec2.hpp>

namespace Platform {

class PointerEventData;
class Scrollbar;

class ScrollRectBase : public Component, public ICanvasElement {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // AutoHideAndExpandViewport hides like AutoHide; resizing the viewport
    // into the hidden bar's place is left to a subclass's layout pass.
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

    ~ScrollRectBase() override;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // Null means the scroll view's own rectangle.
    RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    RectTransform& ViewRect() const;

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    // Smooth time, in seconds, of the spring back past an elastic edge.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // Fraction of the velocity kept after one second of coasting.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Content units per wheel step.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }

    Scrollbar* HorizontalScrollbar() const { return _horizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* VerticalScrollbar() const { return _verticalScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    ScrollbarVisibility HorizontalScrollbarVisibility() const { return _horizontalVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) {
        _horizontalVisibility = visibility;
    }
    ScrollbarVisibility VerticalScrollbarVisibility() const { return _verticalVisibility; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) { _verticalVisibility = visibility; }

    // Units per second.
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    // 0 = left / bottom edges aligned, 1 = right / top edges aligned.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // The normalized position on frames where the content or view moved.
    Observable<glm::vec2> OnValueChanged() const { return _onValueChanged; }

    // The pointer operations; each ignores every button but the primary one.
    // Potential drag stops the motion.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData);
    virtual void OnBeginDrag(PointerEventData& eventData);
    virtual void OnDrag(PointerEventData& eventData);
    virtual void OnEndDrag(PointerEventData& eventData);
    virtual void OnScroll(PointerEventData& eventData);

    void Rebuild(CanvasUpdate phase) override;
    RectTransform& GetRectTransform() const override;

protected:
    ScrollRectBase() = default;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Content and enabled.
    bool IsActive() const;
    // Moves the content (disabled axes keep their coordinate); moves below
    // 1e-5 units are dropped.
    virtual void SetContentAnchoredPosition(glm::vec2 position);
    virtual void SetNormalizedPosition(float value, int axis);

    // The content box and view box in the viewport's space, recomputed by
    // UpdateBounds; a content smaller than the view counts as view-sized.
    struct Bounds {
        glm::vec2 Min{0.0f};
        glm::vec2 Max{0.0f};
        glm::vec2 Size() const { return Max - Min; }
        glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    };
    void UpdateBounds() const;
    const Bounds& ContentBounds() const { return _contentBounds; }
    const Bounds& ViewBounds() const { return _viewBounds; }
    // What must be added to `delta` to keep the content in a legal place.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void EnsureLayoutHasRebuilt();
    // Moves the content by `delta` as if it had always been there: a drag
    // in progress and the velocity measure move along, so nothing jumps or
    // flings (for lists whose content changes under the finger). Leaves the
    // bounds to the next UpdateBounds.
    void ShiftContent(glm::vec2 delta);

    // Queues the own rectangle's layout when the view is active.
    void SetDirty();

private:
    static float RubberDelta(float overStretching, float viewSize);
    void UpdateScrollbars(glm::vec2 offset);
    void UpdateScrollbarVisibility();
    void UpdatePrevData();
    void AttachScrollbars();
    void DetachScrollbars();
    float NormalizedPositionOf(int axis) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1;
    Ref<Scrollbar> _horizontalScrollbar;
    Ref<Scrollbar> _verticalScrollbar;
    ScrollbarVisibility _horizontalVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility _verticalVisibility = ScrollbarVisibility::Permanent;
    Subject<glm::vec2> _onValueChanged;

    glm::vec2 _pointerStartLocalCursor{0.0f};
    glm::vec2 _contentStartPosition{0.0f};
    mutable Bounds _contentBounds;
    mutable Bounds _viewBounds;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    bool _scrolling = false;
    glm::vec2 _prevPosition{0.0f};
    Bounds _prevContentBounds;
    Bounds _prevViewBounds;
    bool _hasRebuiltLayout = false;
    Disposable _horizontalSubscription;
    Disposable _verticalSubscription;
};

} // namespace Platform

/*
 * Moves a content rectangle inside a view rectangle in response to drags, wheel input, scrollbars
 * and normalized positions. Input handlers set the content's anchored position or keep drag state;
 * LateUpdate then applies spring, inertia and clamping, compares the result with the last snapshot
 * and, on a difference, updates the scrollbars and notifies subscribers. The geometry rests on two
 * cached boxes in the view's local space, so UpdateBounds has to run before CalculateOffset or a
 * size comparison. Rebuild must also have run once after enabling, which EnsureLayoutHasRebuilt
 * forces when needed.
 */
#include "Platform/UI/ScrollRectBase.h"

#include "Platform/Async/Time.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasUpdateRegistry.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Platform {

namespace {

// Gaps up to this size at an edge count as none, so rounding noise does not trigger a correction
// in CalculateOffset.
constexpr float Epsilon = 0.001f;

float SquaredLength(glm::vec2 value) {
    return glm::dot(value, value);
}

// One step of a critically damped spring from `current` towards `target`;
// `velocity` carries between calls. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The two comparisons agree when the output has passed the target from the side it started on.
    // Output is then set to the target, so the velocity below comes out as zero. The division
    // needs a positive deltaTime, which LateUpdate checks before calling.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

// The tolerance is relative, about 0.001 at a size of 1000. The tiny floor keeps two zeros equal,
// since the comparison is strict.
bool ApproximatelyEqual(float left, float right) {
    const float scale = std::max(std::abs(left), std::abs(right));
    return std::abs(right - left) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace

ScrollRectBase::~ScrollRectBase() = default;

RectTransform& ScrollRectBase::GetRectTransform() const {
    // Screen points, bounds and layout marking all need a rectangle, so a plain Transform is
    // reported by an exception instead of a null result.
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw InvalidOperationException("A scroll view needs a RectTransform on '" + GetGameObject().Name() +
                                        "'.");
    }
    return *rect;
}

// Without a viewport the scroll view's own rectangle serves as the view.
RectTransform& ScrollRectBase::ViewRect() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return *viewport;
    }
    return GetRectTransform();
}

void ScrollRectBase::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
    if (IsActive()) {
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    }
    SetDirty();
}

void ScrollRectBase::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    // The old subscription goes first, so a replaced scrollbar can no longer move the content. The
    // new scrollbar is stored even while the component is inactive; OnEnable subscribes to it
    // later through AttachScrollbars.
    _horizontalSubscription.Dispose();
    _horizontalScrollbar = scrollbar;
    if (_horizontal && scrollbar != nullptr && IsActiveAndEnabled()) {
        _horizontalSubscription = scrollbar->OnValueChanged().Subscribe(
            [this](const float& value) { SetHorizontalNormalizedPosition(value); });
    }
    SetDirty();
}

void ScrollRectBase::SetVerticalScrollbar(Scrollbar* scrollbar) {
    _verticalSubscription.Dispose();
    _verticalScrollbar = scrollbar;
    if (_vertical && scrollbar != nullptr && IsActiveAndEnabled()) {
        _verticalSubscription = scrollbar->OnValueChanged().Subscribe(
            [this](const float& value) { SetVerticalNormalizedPosition(value); });
    }
    SetDirty();
}

// Passing the stored scrollbars back through their setters renews the subscriptions. Each setter
// disposes the previous one first, so repeated calls do not stack up handlers.
void ScrollRectBase::AttachScrollbars() {
    SetHorizontalScrollbar(_horizontalScrollbar.Get());
    SetVerticalScrollbar(_verticalScrollbar.Get());
}

void ScrollRectBase::DetachScrollbars() {
    _horizontalSubscription.Dispose();
    _verticalSubscription.Dispose();
}

// Being active here also requires content. The drag and scroll handlers rely on this check before
// they dereference _content.
bool ScrollRectBase::IsActive() const {
    return IsActiveAndEnabled() && _content != nullptr;
}

void ScrollRectBase::SetDirty() {
    if (IsActive()) {
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    }
}

void ScrollRectBase::OnEnable() {
    AttachScrollbars();
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    SetDirty();
}

void ScrollRectBase::OnDisable() {
    CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this);
    DetachScrollbars();
    _dragging = false;
    _scrolling = false;
    // Clearing this makes the first use after the next enable wait for a fresh layout instead of
    // trusting old bounds.
    _hasRebuiltLayout = false;
    _velocity = {0, 0};
    // Marked directly, because SetDirty does nothing when the view is inactive or has no content.
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void ScrollRectBase::Rebuild(CanvasUpdate phase) {
    // Bounds are read only after layout has settled the sizes. Taking the snapshot here makes the
    // new geometry the baseline, so LateUpdate does not report the layout change itself as
    // scrolling.
    if (phase != CanvasUpdate::PostLayout) {
        return;
    }
    UpdateBounds();
    UpdateScrollbars({0, 0});
    UpdatePrevData();
    _hasRebuiltLayout = true;
}

void ScrollRectBase::EnsureLayoutHasRebuilt() {
    // A forced update in the middle of a layout rebuild would re-enter it, so that case is left to
    // the rebuild already under way.
    if (!_hasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout()) {
        Canvas::ForceUpdateCanvases();
    }
}

void ScrollRectBase::UpdateBounds() const {
    const RectTransform& view = ViewRect();
    const Rect viewRect = view.GetRect();
    _viewBounds = {viewRect.Min(), viewRect.Max()};
    const RectTransform* content = _content.Get();
    if (content == nullptr) {
        _contentBounds = {};
        return;
    }
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    // The corners go through world space into the view's space, so scaled or rotated content is
    // measured by its axis-aligned box there.
    for (const glm::vec3& corner : content->GetWorldCorners()) {
        const glm::vec3 local = view.InverseTransformPoint(corner);
        min = glm::min(min, glm::vec2(local));
        max = glm::max(max, glm::vec2(local));
    }
    glm::vec2 center = (min + max) * 0.5f;
    glm::vec2 size = max - min;
    const glm::vec2 viewSize = _viewBounds.Size();
    const glm::vec2 pivot = content->Pivot();
    // Content smaller than the view is padded to the view's size, with the pivot deciding where
    // the padding goes. Content spanning 60 to 100 in a view of 0 to 100 with pivot 1 has an
    // excess of 60; its centre moves from 80 to 50 and the box becomes 0 to 100. All the padding
    // lands below, so content resting at its pivot's edge needs no correction.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns what must be added to the content's position, after moving it by delta, to close a gap
// at the view's edge. With a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap
// on the left and gives -20. As UpdateBounds makes the content at least as large as the view, one
// side per axis is enough to correct. A disabled axis yields 0.
glm::vec2 ScrollRectBase::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    if (_horizontal) {
        const float left = _viewBounds.Min.x - (_contentBounds.Min.x + delta.x);
        const float right = _viewBounds.Max.x - (_contentBounds.Max.x + delta.x);
        if (left < -Epsilon) {
            offset.x = left;
        } else if (right > Epsilon) {
            offset.x = right;
        }
    }
    if (_vertical) {
        const float top = _viewBounds.Max.y - (_contentBounds.Max.y + delta.y);
        const float bottom = _viewBounds.Min.y - (_contentBounds.Min.y + delta.y);
        if (top > Epsilon) {
            offset.y = top;
        } else if (bottom < -Epsilon) {
            offset.y = bottom;
        }
    }
    return offset;
}

float ScrollRectBase::RubberDelta(float overStretching, float viewSize) {
    // The result grows ever more slowly and stays below viewSize. A stretch of 100 in a view of
    // 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign of the input.
    const float magnitude = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -magnitude : magnitude;
}

void ScrollRectBase::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 current = content->AnchoredPosition();
    // A disabled axis keeps its present coordinate, so callers may pass a full two-axis position.
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (SquaredLength(position - current) < 1e-10f) {
        return;
    }
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

// Moves the content without it counting as scrolling, for example when items are inserted before
// the visible ones. Shifting the drag origin keeps a running drag from jumping back, and shifting
// the previous position keeps the jump out of the velocity LateUpdate measures.
void ScrollRectBase::ShiftContent(glm::vec2 delta) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
    _contentStartPosition += delta;
    _prevPosition += delta;
    // The bounds are left to the next UpdateBounds, which every reader of
    // them calls first: a list growing by thousands of items a frame would
    // otherwise pay for the corners' world matrices on every insert.
}

void ScrollRectBase::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) {
        return;
    }
    // Pressing the button stops a gliding view even if no drag follows.
    _velocity = {0, 0};
}

void ScrollRectBase::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left || !IsActive()) {
        return;
    }
    UpdateBounds();
    // The drag is anchored to the pointer in view space, which does not move with the content, and
    // to the content's position at this moment.
    _pointerStartLocalCursor = {0, 0};
    if (const std::optional<glm::vec2> local = ViewRect().ScreenPointToLocalPoint(eventData.Position)) {
        _pointerStartLocalCursor = *local;
    }
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRectBase::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.Button != PointerButton::Left || !IsActive()) {
        return;
    }
    const std::optional<glm::vec2> local = ViewRect().ScreenPointToLocalPoint(eventData.Position);
    if (!local) {
        return;
    }
    UpdateBounds();
    // Computed from the start of the drag rather than from the last event, so clamping or
    // rubber-banding in one event does not add up over the next ones.
    glm::vec2 position = _contentStartPosition + (*local - _pointerStartLocalCursor);
    // The cached bounds belong to the present position, so the offset is asked for the difference
    // to it.
    const glm::vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    // The offset has just put the content back on the edge; this lets it out again by the damped
    // amount. A pull 100 past the left edge of a view 100 wide has offset -100 and ends about 35.5
    // past the edge.
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRectBase::OnEndDrag(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) {
        return;
    }
    _dragging = false;
}

void ScrollRectBase::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    glm::vec2 delta{eventData.ScrollDelta.x, -eventData.ScrollDelta.y};
    // With one axis enabled, the larger wheel component drives it, so a sideways gesture also
    // scrolls a vertical list. A delta of (3, -1) becomes (0, 3).
    if (_vertical && !_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    if (eventData.IsScrolling()) {
        _scrolling = true;
    }
    const glm::vec2 current = _content->AnchoredPosition();
    glm::vec2 position = current + delta * _scrollSensitivity;
    // Elastic movement may leave the edge here; LateUpdate springs it back.
    if (_movementType == MovementType::Clamped) {
        position += CalculateOffset(position - current);
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRectBase::LateUpdate() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const auto deltaTime = static_cast<float>(Time::UnscaledDeltaTime());
    const glm::vec2 offset = CalculateOffset({0, 0});
    if (deltaTime > 0) {
        // During a drag the pointer alone decides the position. Otherwise there is work only while
        // the content is off its edge or still has velocity.
        if (!_dragging && (SquaredLength(offset) >= 1e-10f || SquaredLength(_velocity) >= 1e-10f)) {
            glm::vec2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = _velocity[axis];
                    // Wheel input in this frame makes the spring three times slower, so it does
                    // not fight the wheel as hard.
                    const float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                smoothTime, deltaTime);
                    if (std::abs(speed) < 1) {
                        speed = 0;
                    }
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    // Raising the rate to the elapsed time makes the slowdown independent of the
                    // frame rate: a rate of 0.25 halves the speed after half a second and quarters
                    // it after a full one. Speeds below 1 unit per second stop dead, as the decay
                    // alone would not reach zero.
                    _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
                    if (std::abs(_velocity[axis]) < 1) {
                        _velocity[axis] = 0;
                    }
                    position[axis] += _velocity[axis] * deltaTime;
                } else {
                    _velocity[axis] = 0;
                }
            }
            if (_movementType == MovementType::Clamped) {
                position += CalculateOffset(position - content->AnchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia) {
            // The velocity follows the drag smoothly, moving a fifth of the way to the new value
            // in a frame of 0.02 seconds. It survives OnEndDrag and becomes the glide after
            // release.
            const glm::vec2 newVelocity = (content->AnchoredPosition() - _prevPosition) / deltaTime;
            _velocity += (newVelocity - _velocity) * std::clamp(deltaTime * 10, 0.0f, 1.0f);
        }
    }
    // The snapshot is renewed only when this holds, so very slow drift adds up until it passes the
    // threshold.
    const bool moved = SquaredLength(_viewBounds.Center() - _prevViewBounds.Center()) >= 1e-10f ||
                       SquaredLength(_viewBounds.Size() - _prevViewBounds.Size()) >= 1e-10f ||
                       SquaredLength(_contentBounds.Center() - _prevContentBounds.Center()) >= 1e-10f ||
                       SquaredLength(_contentBounds.Size() - _prevContentBounds.Size()) >= 1e-10f ||
                       SquaredLength(content->AnchoredPosition() - _prevPosition) >= 1e-10f;
    if (moved) {
        UpdateScrollbars(offset);
        // Subscribers run before the snapshot, so a position they set here is part of the new
        // baseline.
        _onValueChanged.OnNext(NormalizedPosition());
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
    _scrolling = false;
}

void ScrollRectBase::UpdatePrevData() {
    _prevPosition = _content ? _content->AnchoredPosition() : glm::vec2{0, 0};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
}

void ScrollRectBase::UpdateScrollbars(glm::vec2 offset) {
    const glm::vec2 contentSize = _contentBounds.Size();
    const glm::vec2 viewSize = _viewBounds.Size();
    // Pulling past an edge shortens the handle: a view of 100 on content of 300 gives 0.33, and
    // with an offset of 20 only 0.27. Empty content fills the whole bar.
    const auto sizeOf = [&](int axis) {
        return contentSize[axis] > 0
                   ? std::clamp((viewSize[axis] - std::abs(offset[axis])) / contentSize[axis], 0.0f, 1.0f)
                   : 1.0f;
    };
    if (Scrollbar* scrollbar = _horizontalScrollbar.Get()) {
        scrollbar->SetSize(sizeOf(0));
        scrollbar->SetValue(HorizontalNormalizedPosition());
    }
    if (Scrollbar* scrollbar = _verticalScrollbar.Get()) {
        scrollbar->SetSize(sizeOf(1));
        scrollbar->SetValue(VerticalNormalizedPosition());
    }
}

void ScrollRectBase::UpdateScrollbarVisibility() {
    const auto update = [](Scrollbar* scrollbar, ScrollbarVisibility visibility, bool axisEnabled,
                           bool needed) {
        if (scrollbar == nullptr) {
            return;
        }
        // A permanent scrollbar follows its axis setting; other modes follow whether the content
        // is larger than the view. The 0.01 margin in the callers' comparison keeps rounding from
        // showing a bar for content that just fits.
        const bool shown = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
        if (scrollbar->GetGameObject().ActiveSelf() != shown) {
            scrollbar->GetGameObject().SetActive(shown);
        }
    };
    const glm::vec2 contentSize = _contentBounds.Size();
    const glm::vec2 viewSize = _viewBounds.Size();
    update(_verticalScrollbar.Get(), _verticalVisibility, _vertical, contentSize.y > viewSize.y + 0.01f);
    update(_horizontalScrollbar.Get(), _horizontalVisibility, _horizontal,
           contentSize.x > viewSize.x + 0.01f);
}

float ScrollRectBase::NormalizedPositionOf(int axis) const {
    UpdateBounds();
    const float contentSize = _contentBounds.Size()[axis];
    const float viewSize = _viewBounds.Size()[axis];
    // Content that fits has no hidden length to divide by, so the answer is one end or the other.
    if (contentSize <= viewSize || ApproximatelyEqual(contentSize, viewSize)) {
        return _viewBounds.Min[axis] > _contentBounds.Min[axis] ? 1.0f : 0.0f;
    }
    // 0 is the left or bottom end and 1 the right or top. With a view of 0 to 100 and content from
    // -50 to 250 this is 50 / 200 = 0.25; overstretched content gives values outside 0 to 1.
    return (_viewBounds.Min[axis] - _contentBounds.Min[axis]) / (contentSize - viewSize);
}

float ScrollRectBase::HorizontalNormalizedPosition() const {
    return NormalizedPositionOf(0);
}

float ScrollRectBase::VerticalNormalizedPosition() const {
    return NormalizedPositionOf(1);
}

glm::vec2 ScrollRectBase::NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRectBase::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRectBase::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // The inverse of NormalizedPositionOf: for a view of 0 to 100 and content 300 long, 0.5 puts
    // the content's minimum at -100. The value is not clamped.
    const float hiddenLength = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    const float contentMin = _viewBounds.Min[axis] - value * hiddenLength;
    glm::vec2 position = content->AnchoredPosition();
    const float target = position[axis] + contentMin - _contentBounds.Min[axis];
    if (std::abs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        // Written directly instead of through SetContentAnchoredPosition, so a position can also
        // be set on an axis that is disabled for scrolling. Clearing the velocity stops a glide
        // from carrying the content on from there.
        content->SetAnchoredPosition(position);
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

} // namespace Platform

/*
 * Turns a value and a size, both 0 to 1, into anchors for the handle along one axis, and turns a
 * drag of the handle back into a value. Programmatic changes are stored first and then shown by
 * UpdateVisuals, which derives the anchors from the stored state alone. A drag runs the other way:
 * OnBeginDrag records where the handle was gripped, and OnDrag removes that grip offset before
 * handing a position to SetValue. Both directions share Axis and Reversed, so a change to one
 * mapping needs the matching change in the other.
 */
#include "Platform/UI/Scrollbar.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/PointerEventData.h"

#include <algorithm>

namespace Platform {

namespace {

// Null without a handle or when its parent is not a RectTransform; OnDrag then does nothing.
RectTransform* ContainerOf(RectTransform* handle) {
    return handle == nullptr ? nullptr : dynamic_cast<RectTransform*>(handle->Parent());
}

} // namespace

void Scrollbar::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so dragging on past an end emits nothing more: at 1, a request for
    // 1.4 clamps to 1 and returns.
    if (value == _value) {
        return;
    }
    _value = value;
    // The handle moves before the emission, so listeners find value and anchors in agreement.
    UpdateVisuals();
    if (notify) {
        _onValueChanged.OnNext(value);
    }
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

int Scrollbar::Axis() const {
    return _direction == ScrollbarDirection::LeftToRight || _direction == ScrollbarDirection::RightToLeft ? 0
                                                                                                          : 1;
}

bool Scrollbar::Reversed() const {
    return _direction == ScrollbarDirection::RightToLeft || _direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (handle == nullptr) {
        return;
    }
    const int axis = Axis();
    glm::vec2 anchorMin = handle->AnchorMin();
    glm::vec2 anchorMax = handle->AnchorMax();
    // The start can only cover what the handle leaves free. With size 0.2 and value 0.5, travel is
    // 0.8 and the anchors run from 0.4 to 0.6; at value 1 they end exactly at 1.
    const float travel = 1 - _size;
    const float start = (Reversed() ? 1 - _value : _value) * travel;
    anchorMin[axis] = start;
    anchorMax[axis] = start + _size;
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData&) {}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // Cleared before the checks, so a press outside the handle does not inherit the last drag's
    // grip; a zero offset centres the handle on the pointer.
    _pressOffset = {0, 0};
    RectTransform* handle = _handleRect.Get();
    if (eventData.Button != PointerButton::Left || !IsInteractable() || handle == nullptr) {
        return;
    }
    // Grabbing the handle off-centre keeps it under the finger at that point.
    const std::optional<glm::vec2> local = handle->ScreenPointToLocalPoint(eventData.PressPosition);
    if (local && handle->GetRect().Contains(*local)) {
        _pressOffset = *local - handle->GetRect().Center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    RectTransform* handle = _handleRect.Get();
    RectTransform* container = ContainerOf(handle);
    if (eventData.Button != PointerButton::Left || !IsInteractable() || container == nullptr) {
        return;
    }
    const std::optional<glm::vec2> local = container->ScreenPointToLocalPoint(eventData.Position);
    if (!local) {
        return;
    }
    const int axis = Axis();
    const Rect rect = container->GetRect();
    const float length = axis == 0 ? rect.Width : rect.Height;
    const float remaining = length * (1 - _size);
    // A handle of size 1 fills the container and has nowhere to go; returning here also avoids
    // dividing by zero.
    if (remaining <= 0) {
        return;
    }
    // Inverse of UpdateVisuals, in container units. With length 200, size 0.2, no grip offset and
    // the pointer 100 from the container's minimum edge, the handle starts at 100 - 20 = 80; of
    // the remaining 160 that is 0.5. Results outside 0..1 are clamped in Set.
    const float handleStart = (*local)[axis] - _pressOffset[axis] - rect.Min()[axis] - length * _size / 2;
    const float position = handleStart / remaining;
    SetValue(Reversed() ? 1 - position : position);
}

} // namespace Platform

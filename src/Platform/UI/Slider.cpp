/*
 * Keeps a value inside a range and shows it through the anchors of an optional fill and an
 * optional handle. Value changes, whether from code or from the pointer, pass through Set, which
 * clamps, rounds, redraws and then emits. Pointer input is first measured by UpdateDrag as a
 * fraction of the container's length and scaled to the range by SetNormalizedValue. UpdateVisuals
 * works from the normalized value, so it has to run after a change of range as well as of value.
 */
#include "Platform/UI/Slider.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
    // The ends may come in either order; std::clamp in Set requires the lower one first.
    _minValue = std::min(minValue, maxValue);
    _maxValue = std::max(minValue, maxValue);
    Set(_value, true);
    // Needed although Set redraws too, since Set returns early when the value itself stays. A
    // value of 1 moves from the end of 0..1 to a quarter of 0..4.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Set(_value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through std::clamp and never compare equal to the stored value, so it is
    // dropped and the old value stays.
    if (std::isnan(value)) {
        return;
    }
    value = std::clamp(value, _minValue, _maxValue);
    if (_wholeNumbers) {
        // Rounding comes before the comparison, so small drags within one whole step emit nothing.
        // Halves round away from zero: 2.5 becomes 3.
        value = std::round(value);
    }
    if (value == _value) {
        return;
    }
    _value = value;
    UpdateVisuals();
    if (notify) {
        _onValueChanged.OnNext(value);
    }
}

float Slider::NormalizedValue() const {
    const float range = _maxValue - _minValue;
    return range <= 0 ? 0 : (_value - _minValue) / range;
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + std::clamp(value, 0.0f, 1.0f) * (_maxValue - _minValue));
}

int Slider::Axis() const {
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float normalized = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        glm::vec2 anchorMin = fill->AnchorMin();
        glm::vec2 anchorMax = fill->AnchorMax();
        // The fill grows from the end where the value is lowest. At 0.25 it covers 0 to 0.25, or
        // 0.75 to 1 when reversed.
        anchorMin[axis] = Reversed() ? 1 - normalized : 0;
        anchorMax[axis] = Reversed() ? 1 : normalized;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 anchorMin = handle->AnchorMin();
        glm::vec2 anchorMax = handle->AnchorMax();
        // Both anchors meet in one point, so along this axis the handle keeps its own size instead
        // of stretching with the parent.
        anchorMin[axis] = anchorMax[axis] = Reversed() ? 1 - normalized : normalized;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base handles press state and selection first; then the value jumps to the pressed point
    // without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (eventData.Button == PointerButton::Left && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.Button == PointerButton::Left && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's parent is the track to measure against; the fill's parent serves only when
    // there is no handle.
    RectTransform* moved = _handleRect ? _handleRect.Get() : _fillRect.Get();
    auto* container = moved == nullptr ? nullptr : dynamic_cast<RectTransform*>(moved->Parent());
    if (container == nullptr) {
        return;
    }
    const std::optional<glm::vec2> local = container->ScreenPointToLocalPoint(eventData.Position);
    const Rect rect = container->GetRect();
    const int axis = Axis();
    const float length = axis == 0 ? rect.Width : rect.Height;
    if (!local || length <= 0) {
        return;
    }
    // With length 200 and the pointer 50 from the minimum edge this is 0.25, or 0.75 when
    // reversed; over a range of 0..4 the value becomes 1 or 3. Pointers beyond the track hold the
    // nearest end.
    const float position = std::clamp(((*local)[axis] - rect.Min()[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - position : position);
}

} // namespace Platform

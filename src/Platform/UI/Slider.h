#pragma once

// A value between MinValue and MaxValue set by pressing or dragging along
// the slider. The fill rectangle's anchors cover the part up to the value,
// the handle's anchors sit at it; both are placed in their parent
// rectangles, which the pointer position is measured against. Main thread
// only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Keeps the value inside the new range (emitting when it moves).
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const { return _value; }
    // Clamped to the range (and rounded with WholeNumbers); emits on change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0 for an empty range.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    Observable<float> OnValueChanged() const { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    int Axis() const;
    bool Reversed() const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    SliderDirection _direction = SliderDirection::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Subject<float> _onValueChanged;
};

} // namespace Platform

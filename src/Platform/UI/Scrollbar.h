#pragma once

// A bar with a handle that shows and sets a position from 0 to 1. The
// handle's anchors along the bar's axis cover Size of the handle's parent
// rectangle, placed by Value; dragging the handle sets Value. A scroll view
// sets Size and Value and listens to OnValueChanged. Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Selectable.h"

#include <glm/vec2.hpp>

namespace Platform {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);
    ScrollbarDirection Direction() const { return _direction; }
    void SetDirection(ScrollbarDirection direction);

    float Value() const { return _value; }
    // Clamped to 0..1; a change moves the handle and emits.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return _size; }
    // Clamped to 0..1.
    void SetSize(float size);

    Observable<float> OnValueChanged() const { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    int Axis() const;
    bool Reversed() const;
    void UpdateVisuals();
    void Set(float value, bool notify);

    Ref<RectTransform> _handleRect;
    ScrollbarDirection _direction = ScrollbarDirection::LeftToRight;
    float _value = 0;
    float _size = 0.2f;
    glm::vec2 _pressOffset{0.0f};
    Subject<float> _onValueChanged;
};

} // namespace Platform

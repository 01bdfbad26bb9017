#pragma once

// One option row of a drop-down: a caption and a tinted graphic (rest
// colour by selection, hover and press colours under the pointer); a click
// emits the row. Main thread only.

#include "Platform/Graphics/Color.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace Companion {

class DropDownItemView : public Platform::Component,
                         public Platform::IPointerEnterHandler,
                         public Platform::IPointerExitHandler,
                         public Platform::IPointerClickHandler,
                         public Platform::IPointerDownHandler {
public:
    Platform::Observable<DropDownItemView*> ClickObservable() const { return _clickSubject; }

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    Platform::ReactiveProperty<bool>& IsSelected() { return _isSelected; }
    // None until set; the label shows it while the row is enabled.
    Platform::ReactiveProperty<std::optional<std::string>>& Caption() { return _captionValue; }
    const std::optional<std::string>& CaptionValue() const { return _captionValue.Value(); }

    // Takes the label's authored text as the caption.
    void InitializeAsDefault();
    void SetActive(bool state) { GetGameObject().SetActive(state); }
    void SetColor(Platform::Color color);

    // Authoring, before the object wakes.
    void SetCaptionText(Platform::Text* caption) { _caption = caption; }
    void SetColorGraphics(Platform::Graphic* graphic) { _colorGraphics = graphic; }
    void SetColors(Platform::Color normal, Platform::Color selected, Platform::Color hovered,
                   Platform::Color pressed);

    void OnPointerEnter(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override { _disposable.clear(); }
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Color RestColor() const { return _isSelected.Value() ? _selectedColor : _normalColor; }

    Platform::Ref<Platform::Text> _caption;
    Platform::Ref<Platform::Graphic> _colorGraphics;
    Platform::Color _normalColor{1, 1, 1, 1};
    Platform::Color _selectedColor{1, 1, 1, 1};
    Platform::Color _hoveredColor{1, 1, 1, 1};
    Platform::Color _pressedColor{1, 1, 1, 1};
    Platform::ReactiveProperty<bool> _isSelected{false};
    Platform::ReactiveProperty<std::optional<std::string>> _captionValue;
    Platform::Subject<DropDownItemView*> _clickSubject;
    int _id = 0;
    // The subscriptions of the enabled row.
    std::vector<Platform::Disposable> _disposable;
};

} // namespace Companion

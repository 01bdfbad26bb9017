#pragma once

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "UI/Window/FadeWindowView.h"

namespace Companion {

// The task creator: close, the task's text and save. The save button is
// interactable only while the text holds more than blanks. Built by the
// "TaskCreatorView" builder.
class TaskCreatorView : public FadeWindowView {
public:
    void Setup(Platform::Button* closeButton, Platform::Button* saveButton, Platform::InputField* inputField);

    Platform::Observable<Platform::Unit> CloseButtonPressed() const { return _closeButton->OnClick(); }
    Platform::Observable<Platform::Unit> SaveButtonPressed() const { return _saveButton->OnClick(); }
    Platform::InputField* InputField() const { return _inputField.Get(); }
    Platform::Button* SaveButton() const { return _saveButton.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override { _textChanged.Dispose(); }

private:
    void UpdateSaveButton();

    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Button> _saveButton;
    Platform::Ref<Platform::InputField> _inputField;
    Platform::Disposable _textChanged;
};

} // namespace Companion

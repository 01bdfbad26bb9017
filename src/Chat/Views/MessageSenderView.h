/*
 * Declares a scene component that keeps an input bar's widgets behind observables and a few
 * commands, so that a presenter can react to it and recolour it without handling the images
 * itself. Setup supplies the parts and the focused colours, Awake records the unfocused ones, and
 * SwitchColor chooses between the two sets.
 */
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"

#include <string>

namespace Companion {

// The input bar: a text field and a send button, tinted while the field has
// the focus. Set up by its builder; main thread only.
class MessageSenderView : public Platform::Component {
public:
    // The image pointers may stay null, as the colour code skips missing images. The click and
    // focus observables do need the button and the field.
    struct Parts {
        Platform::Button* SendButton = nullptr;
        Platform::InputField* InputField = nullptr;
        Platform::Image* BackgroundImage = nullptr;
        Platform::Image* TextAreaImage = nullptr;
        Platform::Color TargetBackgroundColor{1, 1, 1, 1};
        Platform::Color TargetTextAreaColor{1, 1, 1, 1};
    };
    void Setup(const Parts& parts);

    Platform::Observable<Platform::Unit> SendClickObservable() const;
    Platform::Observable<std::string> OnSelectObservable() const;
    Platform::Observable<std::string> OnDeselectObservable() const;
    // Returns an empty string when there is no field, which looks the same as a field with no
    // text.
    std::string Message() const;
    void ClearInput();
    void SwitchColor(bool isSelected);

    Platform::InputField* Input() const { return _inputField.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Button> _sendButton;
    Platform::Ref<Platform::InputField> _inputField;
    Platform::Color _targetBackgroundColor{1, 1, 1, 1};
    Platform::Ref<Platform::Image> _backgroundImage;
    Platform::Color _targetTextAreaColor{1, 1, 1, 1};
    Platform::Ref<Platform::Image> _textAreaImage;
    Platform::Color _initialBackgroundColor{1, 1, 1, 1};
    Platform::Color _initialTextAreaColor{1, 1, 1, 1};
    Platform::Color _initialPlaceholderColor{1, 1, 1, 1};
    // Holds the text-change subscription from OnEnable until OnDisable.
    Platform::Disposable _textChanged;
};

} // namespace Companion

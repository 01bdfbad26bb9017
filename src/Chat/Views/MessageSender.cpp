/*
 * Connects a chat input bar to the chat model. The view turns its button and field into
 * observables; the presenter subscribes to them in Initialize, so a click sends the field's text
 * and a focus change calls MoveChat and recolours the bar. Setup has to come before Awake, because
 * Awake reads the resting colours from the parts Setup stored and SwitchColor later goes back to
 * them.
 */
#include "Chat/Views/MessageSenderPresenter.h"
#include "Chat/Views/MessageSenderView.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Companion {

void MessageSenderView::Setup(const Parts& parts) {
    _sendButton = parts.SendButton;
    _inputField = parts.InputField;
    _backgroundImage = parts.BackgroundImage;
    _textAreaImage = parts.TextAreaImage;
    _targetBackgroundColor = parts.TargetBackgroundColor;
    _targetTextAreaColor = parts.TargetTextAreaColor;
}

// Takes the colours the parts have at this moment as the unfocused ones. A part missing here
// leaves its stored colour at the header's white.
void MessageSenderView::Awake() {
    if (Platform::Image* background = _backgroundImage.Get()) {
        _initialBackgroundColor = background->GetColor();
    }
    if (Platform::Image* textArea = _textAreaImage.Get()) {
        _initialTextAreaColor = textArea->GetColor();
    }
    if (_inputField && _inputField->Placeholder() != nullptr) {
        _initialPlaceholderColor = _inputField->Placeholder()->GetColor();
    }
}

void MessageSenderView::OnEnable() {
    Platform::InputField* input = _inputField.Get();
    if (input == nullptr) {
        return;
    }
    // The bar grows with the text it holds.
    _textChanged = input->OnValueChanged().Subscribe([this](const std::string&) {
        // Looks the field up again through the reference on each change, so the handler doesn't
        // depend on the raw pointer checked above.
        if (Platform::InputField* field = _inputField.Get()) {
            Platform::LayoutRebuilder::MarkLayoutForRebuild(
                static_cast<Platform::RectTransform&>(field->GetGameObject().GetTransform()));
        }
    });
}

// Pairs with OnEnable: a disabled bar requests no layout rebuilds, and enabling it again makes a
// new subscription.
void MessageSenderView::OnDisable() {
    _textChanged.Dispose();
}

// Needs the button given to Setup, since the reference is used directly; the two focus observables
// need the field in the same way.
Platform::Observable<Platform::Unit> MessageSenderView::SendClickObservable() const {
    return _sendButton->OnClick();
}

Platform::Observable<std::string> MessageSenderView::OnSelectObservable() const {
    return _inputField->OnFieldSelected();
}

Platform::Observable<std::string> MessageSenderView::OnDeselectObservable() const {
    return _inputField->OnFieldDeselected();
}

std::string MessageSenderView::Message() const {
    return _inputField ? _inputField->GetText() : std::string();
}

void MessageSenderView::ClearInput() {
    if (Platform::InputField* input = _inputField.Get()) {
        input->SetText({});
    }
}

void MessageSenderView::SwitchColor(bool isSelected) {
    if (Platform::Image* background = _backgroundImage.Get()) {
        background->SetColor(isSelected ? _targetBackgroundColor : _initialBackgroundColor);
    }
    if (Platform::Image* textArea = _textAreaImage.Get()) {
        textArea->SetColor(isSelected ? _targetTextAreaColor : _initialTextAreaColor);
    }
    if (_inputField && _inputField->Placeholder() != nullptr) {
        // Focus makes the placeholder transparent, so the hint disappears even while the field is
        // still empty; blur restores the colour recorded in Awake.
        _inputField->Placeholder()->SetColor(isSelected ? Platform::Colors::Clear : _initialPlaceholderColor);
    }
}

MessageSenderPresenter::MessageSenderPresenter(MessageSenderView* view, std::shared_ptr<IChat> chat)
    : _view(view), _chat(std::move(chat)) {
    Platform::ThrowIfNull(view, "view");
    // Checks the member, because the parameter has already been moved from by the initialiser
    // list.
    Platform::ThrowIfNull(_chat, "chat");
}

// The handlers capture `this`, so their subscriptions are collected in `_disposable` and must be
// ended by Dispose before the presenter goes away.
void MessageSenderPresenter::Initialize() {
    MessageSenderView* view = _view.Get();
    view->SendClickObservable()
        .Subscribe([this](const Platform::Unit&) { OnSendMessage(); })
        .AddTo(_disposable);
    view->OnSelectObservable().Subscribe([this](const std::string&) { OnSelect(); }).AddTo(_disposable);
    view->OnDeselectObservable().Subscribe([this](const std::string&) { OnDeselect(); }).AddTo(_disposable);
}

void MessageSenderPresenter::Dispose() {
    _disposable.Dispose();
}

void MessageSenderPresenter::OnSendMessage() {
    MessageSenderView* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    // The text is read before ClearInput runs; in the opposite order an empty string would be
    // sent. A later failure is only logged, and the cleared text is not put back.
    Platform::Forget(_chat->SendMessage(view->Message(), {}),
                     [](std::exception_ptr failure) { Platform::Debug::LogException(failure); });
    view->ClearInput();
}

void MessageSenderPresenter::OnSelect() {
    Platform::Forget(_chat->MoveChat(true));
    if (MessageSenderView* view = _view.Get()) {
        view->SwitchColor(true);
    }
}

void MessageSenderPresenter::OnDeselect() {
    Platform::Forget(_chat->MoveChat(false));
    if (MessageSenderView* view = _view.Get()) {
        view->SwitchColor(false);
    }
}

} // namespace Companion

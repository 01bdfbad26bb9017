#include "Chat/Views/ChatItem.h"
#include "Chat/Views/GeneralMessageView.h"
#include "Chat/Views/LoadingAnimation.h"
#include "Chat/Views/MessageViewsHolder.h"
#include "Chat/Views/NavbarButton.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Utils/StringExtension.h"

#include <algorithm>

namespace Companion {

void LoadingAnimation::Play() {
    _playing = true;
}

void LoadingAnimation::Stop() {
    _playing = false;
}

void LoadingAnimation::Update() {
    if (!_playing) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    glm::vec3 angles = transform.LocalEulerAngles();
    const double delta = Platform::PlayerLoop::Current().DeltaTime();
    angles.z = static_cast<float>(std::fmod(angles.z - DegreesPerSecond * delta, 360.0));
    transform.SetLocalEulerAngles(angles);
}

void ChatItem::Setup(Platform::Text* message, Platform::Image* image,
                     Platform::AspectRatioFitter* aspectRatioFitter,
                     Platform::LayoutElement* imageLayoutElement, glm::vec2 preferredImageSizes) {
    _message = message;
    _image = image;
    _aspectRatioFitter = aspectRatioFitter;
    _imageLayoutElement = imageLayoutElement;
    _preferredImageSizes = preferredImageSizes;
}

std::string ChatItem::Message() const {
    return _message ? _message->GetText() : std::string();
}

void ChatItem::SetMessage(std::string message) {
    if (Platform::Text* text = _message.Get()) {
        // A picture alone gets no empty line above it.
        text->GetGameObject().SetActive(!message.empty());
        text->SetText(std::move(message));
    }
}

void ChatItem::SetSprite(std::shared_ptr<Platform::Sprite> sprite) {
    Platform::Image* image = _image.Get();
    Platform::LayoutElement* layoutElement = _imageLayoutElement.Get();
    if (image != nullptr) {
        image->GetGameObject().SetActive(sprite != nullptr);
    }
    if (layoutElement != nullptr) {
        layoutElement->SetEnabled(sprite != nullptr);
    }
    if (!sprite) {
        return;
    }
    const Platform::Rect rect = sprite->GetRect();
    if (rect.Width <= 0 || rect.Height <= 0) {
        return;
    }
    if (Platform::AspectRatioFitter* fitter = _aspectRatioFitter.Get()) {
        fitter->SetAspectRatio(rect.Width / rect.Height);
    }
    const float scale = std::min(_preferredImageSizes.x / rect.Width, _preferredImageSizes.y / rect.Height);
    if (image != nullptr) {
        image->SetSprite(std::move(sprite));
    }
    if (layoutElement != nullptr) {
        layoutElement->SetPreferredWidth(rect.Width * scale);
        layoutElement->SetPreferredHeight(rect.Height * scale);
    }
}

void GeneralMessageView::Setup(ChatItem* userMessageView, ChatItem* managerMessageView) {
    _userMessageView = userMessageView;
    _managerMessageView = managerMessageView;
}

void GeneralMessageView::Awake() {
    for (ChatItem* item : {_userMessageView.Get(), _managerMessageView.Get()}) {
        if (item != nullptr) {
            item->GetGameObject().SetActive(false);
        }
    }
}

void GeneralMessageView::CreateMessage(const MessageData& data, bool needAnimate) {
    static_cast<void>(needAnimate);
    const EChatSender sender = StringExtension::ToEChatSender(data.Sender);
    ChatItem* manager = _managerMessageView.Get();
    ChatItem* user = _userMessageView.Get();
    if (manager != nullptr) {
        manager->GetGameObject().SetActive(sender == EChatSender::Manager);
    }
    if (user != nullptr) {
        user->GetGameObject().SetActive(sender == EChatSender::User);
    }
    ChatItem* active = sender == EChatSender::Manager ? manager : user;
    if (active != nullptr) {
        FillView(*active, data);
    }
}

void GeneralMessageView::FillView(ChatItem& item, const MessageData& data) {
    item.SetMessage(data.Message);
    item.SetSprite(data.Image);
}

void MessageViewsHolder::CollectViews() {
    _generalMessageView = Root() != nullptr ? Root()->GetComponent<GeneralMessageView>() : nullptr;
}

void NavbarButton::Setup(Platform::Button* button, Platform::Text* message) {
    _button = button;
    _message = message;
}

Platform::Observable<Platform::Unit> NavbarButton::OnButtonClicked() const {
    return _button->OnClick();
}

std::string NavbarButton::Message() const {
    return _message ? _message->GetText() : std::string();
}

} // namespace Companion

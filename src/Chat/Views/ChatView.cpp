/*
 * Applies the presenter's calls to the widgets of the chat window. Setup stores the widgets as
 * Refs and Construct supplies the parameters and logger; the setters do nothing when their widget
 * is missing or destroyed. ShowInternalAsync prepares the list and measures the layout height
 * before fading in, and MoveInput depends on that height to turn a keyboard height in pixels into
 * bottom padding.
 */
#include "Chat/Views/ChatView.h"

#include "Common/Extensions/ValueExtensions.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Device/Screen.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Companion {

namespace {

// A manager with no known status yet shows no label.
std::string StatusLabel(ENetworkStatus status) {
    if (status == ENetworkStatus::None) {
        return {};
    }
    return std::string(EnumExtension::ToStringExtension(status));
}

} // namespace

void ChatView::Setup(const Parts& parts) {
    _chatLayoutGroup = parts.ChatLayoutGroup;
    _quickMessagesBar = parts.QuickMessagesBar;
    // Cleared first, so a second Setup replaces the buttons instead of adding to them.
    _fastMessageButtons.clear();
    for (NavbarButton* button : parts.FastMessageButtons) {
        _fastMessageButtons.emplace_back(button);
    }
    _initialBottomPadding = parts.InitialBottomPadding;
    _managerName = parts.ManagerName;
    _loadingColor = parts.LoadingColor;
    _loadingAnimation = parts.HistoryLoadingAnimation;
    _managerLoadingAnimation = parts.ManagerLoadingAnimation;
    _managerStatus = parts.ManagerStatus;
    _onlineColor = parts.OnlineColor;
    _offlineColor = parts.OfflineColor;
    _managerImage = parts.ManagerImage;
    _header = parts.Header;
    _messagesListView = parts.MessagesList;
}

void ChatView::Inject(Platform::IObjectResolver& resolver) {
    Construct(resolver.Resolve<IChatParameters>(), resolver.Resolve<ILogger>());
}

// Either may stay null: MoveInput then uses a top padding of 0, and TryScrollToBottom scrolls
// without logging.
void ChatView::Construct(std::shared_ptr<IChatParameters> chatParameters, std::shared_ptr<ILogger> logger) {
    _chatParameters = std::move(chatParameters);
    _logger = std::move(logger);
}

// Destroyed buttons are left out, so the result holds no null and may be shorter than the list
// given to Setup. The pointers are plain; a caller that keeps one should wrap it in a Ref, as the
// presenter does.
std::vector<NavbarButton*> ChatView::FastMessageButtons() const {
    std::vector<NavbarButton*> buttons;
    for (const Platform::Ref<NavbarButton>& button : _fastMessageButtons) {
        if (NavbarButton* alive = button.Get()) {
            buttons.push_back(alive);
        }
    }
    return buttons;
}

void ChatView::SetManagerName(std::string name) {
    if (Platform::Text* text = _managerName.Get()) {
        text->SetText(std::move(name));
    }
}

void ChatView::SetManagerStatus(ENetworkStatus status) {
    if (Platform::Text* text = _managerStatus.Get()) {
        text->SetText(StatusLabel(status));
        // Every status but Online takes the offline colour, including None, whose label is empty.
        text->SetColor(status == ENetworkStatus::Online ? _onlineColor : _offlineColor);
    }
}

bool ChatView::IsHeaderActive() const {
    return _header && _header->ActiveSelf();
}

void ChatView::SetIsHeaderActive(bool isActive) {
    if (Platform::GameObject* header = _header.Get()) {
        header->SetActive(isActive);
    }
}

void ChatView::SetIsThumbnailLoading(bool isLoading) {
    if (LoadingAnimation* animation = _managerLoadingAnimation.Get()) {
        animation->GetGameObject().SetActive(isLoading);
    }
    if (Platform::Image* image = _managerImage.Get()) {
        // The colour tints the sprite, so white shows the picture in its own colours. Ending the
        // loading state does not bring a picture back; SetManagerImage has to follow.
        image->SetColor(isLoading ? _loadingColor : Platform::Colors::White);
        if (isLoading) {
            image->SetSprite(nullptr);
        }
    }
}

void ChatView::SetManagerImage(std::shared_ptr<Platform::Sprite> sprite) {
    if (Platform::Image* image = _managerImage.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

void ChatView::SetLoadingAnimation(bool isVisible) {
    if (LoadingAnimation* animation = _loadingAnimation.Get()) {
        animation->GetGameObject().SetActive(isVisible);
    }
}

void ChatView::TryScrollToBottom(int lastItemIndex) {
    Companion::MessagesListView* list = _messagesListView.Get();
    // ScrollTo is reached only after Init has run, which happens when the window is first shown.
    if (lastItemIndex == 0 || list == nullptr || !list->IsInitialized()) {
        return;
    }
    if (_logger) {
        _logger->Information("Scroll to bottom", nullptr, this);
    }
    list->ScrollTo(lastItemIndex, 0, 0);
}

int ChatView::KeyboardBottomPadding(int keyboardHeight, float canvasHeight, int screenHeight,
                                    float keyboardTopPadding, int initialBottomPadding) {
    // Guards the division below.
    if (screenHeight <= 0) {
        return initialBottomPadding;
    }
    // Multiplying before dividing keeps the ratio in integers: 900 pixels on a 3000 pixel screen
    // with a layout 2400 high give 900 * 2400 / 3000 = 720, whereas 900 / 3000 would be 0. The
    // wide type keeps the product from overflowing.
    const long long layoutHeight = static_cast<long long>(canvasHeight);
    const long long lift = static_cast<long long>(keyboardHeight) * layoutHeight / screenHeight;
    // Besides a closed keyboard, this covers a layout height still at 0 before the first showing,
    // and a lift that rounds down to nothing.
    if (lift == 0) {
        return initialBottomPadding;
    }
    // The lift replaces the initial padding rather than adding to it: 720 with a top padding of 20
    // gives 740.
    return static_cast<int>(lift) + static_cast<int>(keyboardTopPadding);
}

void ChatView::MoveInput(int keyboardHeight) {
    Platform::VerticalLayoutGroup* group = _chatLayoutGroup.Get();
    if (group == nullptr) {
        return;
    }
    const float topPadding = _chatParameters ? _chatParameters->KeyboardTopPadding() : 0.0F;
    // Just the bottom changes; the other three sides are written back as they were.
    Platform::RectOffset padding = group->Padding();
    padding.Bottom = KeyboardBottomPadding(keyboardHeight, _canvasHeight, Platform::Screen::Height(),
                                           topPadding, _initialBottomPadding);
    group->SetPadding(padding);
    Platform::LayoutRebuilder::MarkLayoutForRebuild(group->GetRectTransform());
}

void ChatView::ChangeQuickMessagePanelVisibility(bool isVisible) {
    if (Platform::GameObject* bar = _quickMessagesBar.Get()) {
        bar->SetActive(isVisible);
    }
}

Platform::Task<> ChatView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    // Init comes before the fade and is skipped for a list that is already set up.
    if (Companion::MessagesListView* list = _messagesListView.Get();
        list != nullptr && !list->IsInitialized()) {
        list->Init();
    }
    // Playing does not make a spinner visible. SetLoadingAnimation and SetIsThumbnailLoading
    // switch their objects on and off.
    for (LoadingAnimation* animation : {_loadingAnimation.Get(), _managerLoadingAnimation.Get()}) {
        if (animation != nullptr) {
            animation->Play();
        }
    }
    if (Platform::VerticalLayoutGroup* group = _chatLayoutGroup.Get()) {
        // Measured at each showing, so MoveInput converts with the height the layout has now.
        _canvasHeight = group->GetRectTransform().GetRect().Height;
    }
    Platform::Task<> fading = FadeWindowView::ShowInternalAsync(cancellationToken);
    co_await fading;
}

Platform::Task<> ChatView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    // Both spinners stop before the fade starts, mirroring the order of showing.
    for (LoadingAnimation* animation : {_loadingAnimation.Get(), _managerLoadingAnimation.Get()}) {
        if (animation != nullptr) {
            animation->Stop();
        }
    }
    Platform::Task<> fading = FadeWindowView::HideInternalAsync(cancellationToken);
    co_await fading;
}

} // namespace Companion

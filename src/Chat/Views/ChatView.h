#pragma once

#include "Chat/Views/LoadingAnimation.h"
#include "Chat/Views/MessagesListView.h"
#include "Chat/Views/NavbarButton.h"
#include "Db/ChatParameters/IChatParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UI/Window/FadeWindowView.h"
#include "Utils/ENetworkStatus.h"

#include <memory>
#include <string>
#include <vector>

namespace Companion {

// The support-chat window: the manager's card on top, the message list,
// the quick messages and the input bar, lifted above the keyboard through
// the bottom padding of its layout. Built by the "ChatView" asset builder;
// the container only injects it. Main thread only.
class ChatView : public FadeWindowView, public Platform::IInjectable {
public:
    struct Parts {
        Platform::VerticalLayoutGroup* ChatLayoutGroup = nullptr;
        Platform::GameObject* QuickMessagesBar = nullptr;
        std::vector<NavbarButton*> FastMessageButtons;
        int InitialBottomPadding = 0;
        Platform::Text* ManagerName = nullptr;
        Platform::Color LoadingColor{0.8F, 0.8F, 0.8F, 1};
        LoadingAnimation* HistoryLoadingAnimation = nullptr;
        LoadingAnimation* ManagerLoadingAnimation = nullptr;
        Platform::Text* ManagerStatus = nullptr;
        // The status label's colour while the manager is online, otherwise.
        Platform::Color OnlineColor{1, 1, 1, 1};
        Platform::Color OfflineColor{1, 1, 1, 1};
        Platform::Image* ManagerImage = nullptr;
        Platform::GameObject* Header = nullptr;
        Companion::MessagesListView* MessagesList = nullptr;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<IChatParameters> chatParameters, std::shared_ptr<ILogger> logger);

    Companion::MessagesListView* MessagesListView() const { return _messagesListView.Get(); }
    std::vector<NavbarButton*> FastMessageButtons() const;
    void SetManagerName(std::string name);
    void SetManagerStatus(ENetworkStatus status);
    bool IsHeaderActive() const;
    void SetIsHeaderActive(bool isActive);
    // While loading: the spinner shows and the picture is tinted and empty.
    void SetIsThumbnailLoading(bool isLoading);
    void SetManagerImage(std::shared_ptr<Platform::Sprite> sprite);
    void SetLoadingAnimation(bool isVisible);

    // Scrolls to `lastItemIndex` unless it is 0 or the list is not set up.
    void TryScrollToBottom(int lastItemIndex);
    // Lifts the chat by the keyboard's height (screen pixels), 0 puts it down.
    void MoveInput(int keyboardHeight);
    void ChangeQuickMessagePanelVisibility(bool isVisible);

    // The bottom padding for a keyboard of `keyboardHeight` screen pixels:
    // the height in layout units (integer arithmetic) plus the top padding,
    // or `initialBottomPadding` when that comes to 0 or the screen height is
    // not known.
    static int KeyboardBottomPadding(int keyboardHeight, float canvasHeight, int screenHeight,
                                     float keyboardTopPadding, int initialBottomPadding);

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Ref<Platform::VerticalLayoutGroup> _chatLayoutGroup;
    Platform::Ref<Platform::GameObject> _quickMessagesBar;
    std::vector<Platform::Ref<NavbarButton>> _fastMessageButtons;
    int _initialBottomPadding = 0;
    Platform::Ref<Platform::Text> _managerName;
    Platform::Color _loadingColor{0.8F, 0.8F, 0.8F, 1};
    Platform::Ref<LoadingAnimation> _loadingAnimation;
    Platform::Ref<LoadingAnimation> _managerLoadingAnimation;
    Platform::Ref<Platform::Text> _managerStatus;
    Platform::Color _onlineColor{1, 1, 1, 1};
    Platform::Color _offlineColor{1, 1, 1, 1};
    Platform::Ref<Platform::Image> _managerImage;
    Platform::Ref<Platform::GameObject> _header;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IChatParameters> _chatParameters;
    float _canvasHeight = 0;
    Platform::Ref<Companion::MessagesListView> _messagesListView;
};

} // namespace Companion

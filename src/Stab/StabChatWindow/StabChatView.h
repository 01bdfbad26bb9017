/*
 * Holds the chat window's parts and moves its layout clear of the keyboard. Setup supplies the
 * parts, Inject the chat parameters, and ShowInternalAsync the layout's height. MoveInput combines
 * all three, so it needs the window to have begun showing first.
 */
#pragma once

#include "Chat/Views/MessageSenderView.h"
#include "Chat/Views/MessagesListView.h"
#include "Chat/Views/NavbarButton.h"
#include "Db/ChatParameters/IChatParameters.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UI/Window/FadeWindowView.h"

#include <memory>
#include <vector>

namespace Companion {

// The demonstration chat: the support chat's message list and input bar
// without a manager. Built by the "StabChatView" builder.
class StabChatView : public FadeWindowView, public Platform::IInjectable {
public:
    struct Parts {
        Platform::VerticalLayoutGroup* ChatLayoutGroup = nullptr;
        Platform::GameObject* QuickMessagesBar = nullptr;
        std::vector<NavbarButton*> FastMessageButtons;
        int InitialBottomPadding = 0;
        MessagesListView* MessagesList = nullptr;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<IChatParameters> chatParameters) {
        _chatParameters = std::move(chatParameters);
    }

    const std::vector<Platform::Ref<NavbarButton>>& FastMessageButtons() const { return _fastMessageButtons; }
    // Null when the list was not set or no longer exists; callers must check.
    MessagesListView* ListView() const { return _messagesListView.Get(); }
    void ChangeQuickMessagePanelVisibility(bool isVisible);
    void MoveInput(int keyboardHeight);

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Ref<Platform::VerticalLayoutGroup> _chatLayoutGroup;
    Platform::Ref<Platform::GameObject> _quickMessagesBar;
    std::vector<Platform::Ref<NavbarButton>> _fastMessageButtons;
    // The resting value that MoveInput hands to the padding calculation.
    int _initialBottomPadding = 0;
    // Null until injected; MoveInput then uses a gap of 0 above the keyboard.
    std::shared_ptr<IChatParameters> _chatParameters;
    // The layout's height in its own units, taken again at each show and 0 before the first.
    float _canvasHeight = 0;
    Platform::Ref<MessagesListView> _messagesListView;
};

} // namespace Companion

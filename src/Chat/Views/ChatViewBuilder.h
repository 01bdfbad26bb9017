#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

#include <span>
#include <vector>

namespace Companion {

class LoadingAnimation;
class MessageSenderView;
class MessagesListView;
class NavbarButton;

// The chat window's view asset, "ChatView", in the house style: the
// manager's card on top, the messages in the middle (the manager's on the
// left on the surface, the user's on the right in the accent), the quick
// messages and the input bar above the dock. The list, the quick messages
// and the input bar are also the demonstration chat's. Main thread only,
// while the catalogue is filled.
class ChatViewBuilder {
public:
    ChatViewBuilder() = delete;

    // Keeps the input bar above the dock.
    static constexpr int InitialBottomPadding = 224;
    static constexpr float PreferredImageSize = 600.0F;
    static constexpr float ManagerBarHeight = 160;
    static constexpr float QuickMessageHeight = 72;
    static constexpr float SenderHeight = 128;
    static constexpr float SendButtonSize = 96;

    // Registers Build under "ChatView".
    static void Register(Platform::AssetCatalogue& catalogue);
    // Builds the view's objects and components below `root`.
    static void Build(Platform::GameObject& root);

    // The pieces below go into a vertical layout group (`body`) that
    // controls its children's sizes, one after the other, top to bottom.

    // The message list (it takes the height left) with its item template;
    // `historySpinner`, when given, gets a spinner at the list's top.
    static MessagesListView& BuildMessagesList(Platform::GameObject& body,
                                               LoadingAnimation** historySpinner = nullptr);
    // One row of quick-message chips, one per text.
    static Platform::GameObject& BuildQuickMessages(Platform::GameObject& body,
                                                    std::span<const char* const> texts,
                                                    std::vector<NavbarButton*>& buttons);
    // The input bar: the field and the round send button.
    static MessageSenderView& BuildSender(Platform::GameObject& body);
    // The list's item template: the two bubbles of one message.
    static void BuildMessageItem(Platform::GameObject& item);
};

} // namespace Companion

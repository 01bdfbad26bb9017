#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Scene/GameObject.h"

namespace Companion {

// The chat window's view asset, "ChatView": a phone chat with the
// manager's card on top, the messages in the middle (the manager's on the
// left, the user's on the right), the quick messages and the input bar at
// the bottom. Main thread only, while the catalogue is filled.
class ChatViewBuilder {
public:
    ChatViewBuilder() = delete;

    static constexpr int InitialBottomPadding = 24;
    static constexpr float PreferredImageSize = 480.0F;

    // Registers Build under "ChatView".
    static void Register(Platform::AssetCatalogue& catalogue);
    // Builds the view's objects and components below `root`.
    static void Build(Platform::GameObject& root);
};

} // namespace Companion

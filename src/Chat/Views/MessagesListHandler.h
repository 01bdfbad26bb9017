#pragma once

#include "Chat/Views/IMessagesListHandler.h"
#include "Chat/Views/MessagesListView.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

// Fills each message list item the list asks for. An entry point of the
// chat view's scope; main thread only.
class MessagesListHandler : public IMessagesListHandler,
                            public Platform::IInitializable,
                            public Platform::IDisposable {
public:
    explicit MessagesListHandler(MessagesListView* view);

    void Initialize() override;
    void Dispose() override;
    static void UpdateHolder(MessageViewsHolder& holder);

private:
    Platform::Ref<MessagesListView> _view;
    Platform::Disposable _disposable;
};

} // namespace Companion

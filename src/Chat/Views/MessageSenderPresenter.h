#pragma once

#include "Chat/IChat.h"
#include "Chat/Views/MessageSenderView.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Ref.h"

#include <memory>

namespace Companion {

// Joins the input bar to the chat model: send, focus and blur. An entry
// point of the chat view's scope; main thread only.
class MessageSenderPresenter : public Platform::IInitializable, public Platform::IDisposable {
public:
    MessageSenderPresenter(MessageSenderView* view, std::shared_ptr<IChat> chat);

    void Initialize() override;
    void Dispose() override;
    // Sends the input's text without waiting (a failure goes to the
    // engine's exception log) and clears the input at once.
    void OnSendMessage();
    void OnSelect();
    void OnDeselect();

private:
    Platform::CompositeDisposable _disposable;
    Platform::Ref<MessageSenderView> _view;
    std::shared_ptr<IChat> _chat;
};

} // namespace Companion

#pragma once

#include "Chat/Views/MessageSenderView.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Ref.h"
#include "Stab/StabChatWindow/IStabChat.h"
#include "Stab/StabChatWindow/StabChatView.h"
#include "UI/Window/WindowPresenter.h"

namespace Companion {

class StabChatPresenter : public WindowPresenter<IStabChat, StabChatView> {
public:
    void Initialize() override;

protected:
    Platform::Task<> AfterShowAsync(Platform::CancellationToken cancellationToken) override;
    void OnDispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
};

// The input bar: sends what was typed (an empty input does nothing), lifts
// the chat while the field has the focus.
class StabMessageSenderPresenter : public Platform::IInitializable, public Platform::IDisposable {
public:
    StabMessageSenderPresenter(MessageSenderView* view, std::shared_ptr<IStabChat> chat);
    void Initialize() override;
    void Dispose() override { _disposables.Dispose(); }

private:
    Platform::Ref<MessageSenderView> _view;
    std::shared_ptr<IStabChat> _chat;
    Platform::CompositeDisposable _disposables;
};

// The child scope on the chat view: the list handler and the input bar.
class StabChatScope : public Platform::Component, public Platform::ScopeOwner {
public:
    void Setup(MessagesListView* messagesListView, MessageSenderView* stabMessagesSenderView) {
        _messagesListView = messagesListView;
        _stabMessagesSenderView = stabMessagesSenderView;
    }

protected:
    void Configure(Platform::ContainerBuilder& builder) override;

private:
    Platform::Ref<MessagesListView> _messagesListView;
    Platform::Ref<MessageSenderView> _stabMessagesSenderView;
};

} // namespace Companion

/*
 * Connects the chat model to its window. Initialize wires the model's streams, the list's scroll
 * position and the quick message buttons, and gathers the subscriptions in _disposable.
 * AfterShowAsync then copies the messages already held, routes later changes through MirrorChange
 * and starts LoadHistoryAsync, which checks the scroll position frame by frame. Code that runs
 * later looks the view up again before touching it, since the window may be gone by then.
 * OnDispose ends the subscriptions and cancels the history loop.
 */
#include "Chat/Views/ChatPresenter.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log/Debug.h"
#include "Platform/Reactive/SubscribeAwait.h"
#include "TextureProvider/TextureProviderExtensions.h"

namespace Companion {

ChatPresenter::ChatPresenter(std::shared_ptr<IChatParameters> chatParameters,
                             std::shared_ptr<ITextureProvider> textureProvider,
                             std::shared_ptr<ILogger> logger)
    : _chatParameters(std::move(chatParameters)), _logger(std::move(logger)),
      _textureProvider(std::move(textureProvider)) {}

// The lambdas share ownership of the model, which keeps it alive until _disposable lets them go.
// They hold the view through a Ref, so a value that comes after the view is destroyed finds null
// and is dropped.
void ChatPresenter::Initialize() {
    const std::shared_ptr<IChat>& model = Model();
    Platform::Ref<ChatView> view(View());
    Companion::MessagesListView* list = view->MessagesListView();

    list->LastVisibleItemUpdated()
        .Subscribe([model](int index) { model->LastVisibleItemUpdated(index); })
        .AddTo(_disposable);
    model->UserSendedMessage()
        .Subscribe([view](int index) {
            if (ChatView* alive = view.Get()) {
                alive->TryScrollToBottom(index);
            }
        })
        .AddTo(_disposable);
    model->ShouldShowLoading()
        .Subscribe([view](bool loading) {
            if (ChatView* alive = view.Get()) {
                alive->SetLoadingAnimation(loading);
            }
        })
        .AddTo(_disposable);
    // Empty optionals are filtered out first, because value() on one of them would throw.
    Platform::Observable<Companion::ManagerData> cards =
        model->ManagerData()
            .Where([](const std::optional<Companion::ManagerData>& data) { return data.has_value(); })
            .Select([](const std::optional<Companion::ManagerData>& data) { return data.value(); });
    // Cards are handled one after another. One that arrives during a thumbnail load waits for it,
    // then finds the header active and changes just the name and status.
    Platform::SubscribeAwait(
        cards,
        [this](Companion::ManagerData data, Platform::CancellationToken token) {
            return FillManager(std::move(data), std::move(token));
        },
        Platform::AwaitOperation::Sequential)
        .AddTo(_disposable);
    model->MoveChatObservable()
        .Subscribe([view](int height) {
            if (ChatView* alive = view.Get()) {
                alive->MoveInput(height);
            }
        })
        .AddTo(_disposable);
    model->ChangeQuickMessagePanelVisibilityObservable()
        .Subscribe([view](bool visible) {
            if (ChatView* alive = view.Get()) {
                alive->ChangeQuickMessagePanelVisibility(visible);
            }
        })
        .AddTo(_disposable);
    for (NavbarButton* button : view->FastMessageButtons()) {
        Platform::Ref<NavbarButton> buttonRef(button);
        button->OnButtonClicked()
            .Subscribe([model, buttonRef](const Platform::Unit&) {
                if (NavbarButton* alive = buttonRef.Get()) {
                    Platform::Forget(
                        model->SendMessage(alive->Message(), {}),
                        [](std::exception_ptr failure) { Platform::Debug::LogException(failure); });
                }
            })
            .AddTo(_disposable);
    }
}

Platform::Task<> ChatPresenter::AfterShowAsync(Platform::CancellationToken token) {
    static_cast<void>(token);
    ChatView* view = View();
    Companion::MessagesListView* list = view != nullptr ? view->MessagesListView() : nullptr;
    if (list == nullptr) {
        return Platform::Task<>::CompletedTask();
    }
    const Platform::ObservableList<MessageData>& messages = Model()->Messages();
    // Copying before subscribing brings the messages already held into the list once and leaves
    // later changes to MirrorChange. Twelve messages scroll to index 11; with none the block is
    // skipped, as the index would be -1.
    if (messages.Count() > 0) {
        list->Data().AddRange(std::vector<MessageData>(messages.begin(), messages.end()));
        list->ScrollTo(list->Data().Count() - 1, 0, 0);
    }
    messages.ObserveChanged()
        .Subscribe(
            [this](const Platform::CollectionChangedEvent<MessageData>& change) { MirrorChange(change); })
        .AddTo(_disposable);
    // The loop outlives this call, so it gets the presenter's own token, which OnDispose cancels,
    // rather than the `token` of the showing.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        LoadHistoryAsync(this, _cancellationTokenSource.Token()), _logger,
        "Failed to load chat history async", this);
    return Platform::Task<>::CompletedTask();
}

// Applies a change by index, which is right only while the list holds the same messages in the
// same order as the model. Any other edit of the list's data after the first fill would shift
// these indices.
void ChatPresenter::MirrorChange(const Platform::CollectionChangedEvent<MessageData>& change) {
    ChatView* view = View();
    Companion::MessagesListView* list = view != nullptr ? view->MessagesListView() : nullptr;
    if (list == nullptr) {
        return;
    }
    ListDataHelper<MessageData>& data = list->Data();
    switch (change.Action) {
    case Platform::CollectionChangedAction::Add:
        // Three messages starting at index 0 go to 0, 1 and 2, so a batch put in front keeps its
        // order. Each insertion passes the two flags of its own message, so messages within a
        // batch may differ.
        for (std::size_t offset = 0; offset < change.NewItems.size(); ++offset) {
            const MessageData& message = change.NewItems[offset];
            data.Insert(static_cast<int>(change.NewStartingIndex + offset), message, message.FreezeEndEdge,
                        message.KeepVelocityOnCountChange);
        }
        break;
    case Platform::CollectionChangedAction::Remove:
        // The index stays the same on purpose: each removal moves the following items down by one.
        // Three messages from index 4 go by three calls with 4; counting up would skip every
        // second one.
        for (std::size_t offset = 0; offset < change.OldItems.size(); ++offset) {
            data.RemoveAt(static_cast<int>(change.OldStartingIndex));
        }
        break;
    case Platform::CollectionChangedAction::Reset:
        // Old items go first, so that a reset carrying new items replaces the content instead of
        // adding to it.
        data.Clear();
        if (!change.NewItems.empty()) {
            data.AddRange(change.NewItems);
        }
        break;
    case Platform::CollectionChangedAction::Replace:
    case Platform::CollectionChangedAction::Move:
        // The repository never replaces or moves a message.
        break;
    }
}

Platform::Task<> ChatPresenter::LoadHistoryAsync(ChatPresenter* self, Platform::CancellationToken token) {
    // `self` is read only while the token is live: disposal cancels it.
    std::shared_ptr<IChat> model = self->Model();
    std::shared_ptr<IChatParameters> parameters = self->_chatParameters;
    Platform::Ref<ChatView> view(self->View());
    // One round loads one page. The inner loop waits until the first visible index is within the
    // pre-load difference: with 5, index 8 waits another frame and index 5 starts a load. A false
    // result ends the loop.
    while (!token.IsCancellationRequested()) {
        while (true) {
            // Looked up anew each frame, because the view can be destroyed while the coroutine is
            // suspended.
            ChatView* alive = view.Get();
            if (alive == nullptr) {
                co_return;
            }
            if (alive->MessagesListView()->FirstVisibleItemIndex <= parameters->PreLoadDifference()) {
                break;
            }
            Platform::Task<> frame = Platform::NextFrame(token);
            co_await frame;
        }
        Platform::Task<bool> loading = model->TryLoadHistory(token);
        const bool loaded = co_await loading;
        if (!loaded) {
            co_return;
        }
    }
}

// The card and token are parameters by value, so the coroutine keeps its own copies across the
// await. The view Ref and texture provider are locals for the same reason: nothing after the await
// reads a member.
Platform::Task<> ChatPresenter::FillManager(Companion::ManagerData managerData,
                                            Platform::CancellationToken token) {
    Platform::Ref<ChatView> view(View());
    std::shared_ptr<ITextureProvider> textureProvider = _textureProvider;
    ChatView* alive = view.Get();
    if (alive == nullptr) {
        co_return;
    }
    alive->SetManagerName(managerData.Fullname);
    alive->SetManagerStatus(managerData.OnlineStatus());
    // An active header means an earlier card has already started the picture load. The builder
    // leaves the header inactive, so the first card passes this check.
    if (alive->IsHeaderActive()) {
        co_return;
    }
    alive->SetIsHeaderActive(true);
    alive->SetIsThumbnailLoading(true);
    Platform::Task<std::shared_ptr<Platform::Sprite>> loading = TextureProviderExtensions::LoadSpriteAsync(
        textureProvider.get(), Platform::Uri(managerData.ThumbnailUrl), {}, token);
    std::shared_ptr<Platform::Sprite> sprite = co_await loading;
    if (ChatView* shown = view.Get()) {
        shown->SetIsThumbnailLoading(false);
        shown->SetManagerImage(std::move(sprite));
    }
}

void ChatPresenter::OnDispose() {
    // Subscriptions end first, so no stream calls back during the rest. Cancelling comes before
    // disposing the source, so the history loop sees its token cancelled.
    _disposable.Dispose();
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
}

} // namespace Companion

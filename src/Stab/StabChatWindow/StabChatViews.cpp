/*
 * Puts the demonstration chat window together, from its objects to its container registrations.
 * The builder creates the layout and adds the view and the child scope; the two presenters then
 * connect the view and the input bar to the model. A sent message travels through the model into
 * the repository and returns as a list change, which the window's presenter copies into the
 * visible list. ShowInternalAsync prepares that list, and AfterShowAsync fills it.
 */
#include "Chat/Views/ChatView.h"
#include "Chat/Views/ChatViewBuilder.h"
#include "Chat/Views/IMessagesListHandler.h"
#include "Chat/Views/MessagesListHandler.h"
#include "Platform/Async/Forget.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Device/Screen.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Stab/StabChatWindow/StabChat.h"
#include "Stab/StabChatWindow/StabChatPresenter.h"
#include "Stab/StabChatWindow/StabChatViewBuilder.h"
#include "Stab/StabChatWindow/StabChatWindowInstaller.h"
#include "Stab/StabChatWindow/StabMessagesRepository.h"
#include "Stab/StabViewKit/StabViewKit.h"
#include "UI/Window/ContainerWindowExtensions.h"

#include <array>

namespace Companion {

using namespace Platform::Theme;
using namespace StabViewKit;

void StabChatView::Setup(const Parts& parts) {
    _chatLayoutGroup = parts.ChatLayoutGroup;
    _quickMessagesBar = parts.QuickMessagesBar;
    // Cleared first, so that a second Setup replaces the buttons instead of adding to them.
    _fastMessageButtons.clear();
    for (NavbarButton* button : parts.FastMessageButtons) {
        _fastMessageButtons.emplace_back(button);
    }
    _initialBottomPadding = parts.InitialBottomPadding;
    _messagesListView = parts.MessagesList;
}

void StabChatView::Inject(Platform::IObjectResolver& resolver) {
    Construct(resolver.Resolve<IChatParameters>());
}

void StabChatView::ChangeQuickMessagePanelVisibility(bool isVisible) {
    if (Platform::GameObject* bar = _quickMessagesBar.Get()) {
        bar->SetActive(isVisible);
    }
}

void StabChatView::MoveInput(int keyboardHeight) {
    Platform::VerticalLayoutGroup* group = _chatLayoutGroup.Get();
    if (group == nullptr) {
        return;
    }
    // Works on a copy of the current padding, so the left, right and top values stay as they are.
    Platform::RectOffset padding = group->Padding();
    // The keyboard height is in screen pixels and the padding in layout units, so both the
    // layout's height and the screen's are passed for the conversion.
    padding.Bottom = ChatView::KeyboardBottomPadding(
        keyboardHeight, _canvasHeight, Platform::Screen::Height(),
        _chatParameters ? _chatParameters->KeyboardTopPadding() : 0.0F, _initialBottomPadding);
    group->SetPadding(padding);
    Platform::LayoutRebuilder::MarkLayoutForRebuild(group->GetRectTransform());
}

Platform::Task<> StabChatView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    // Init runs only while the list reports that it is not initialised, so showing the view again
    // does not repeat it.
    if (MessagesListView* list = _messagesListView.Get(); list != nullptr && !list->IsInitialized()) {
        list->Init();
    }
    if (Platform::VerticalLayoutGroup* group = _chatLayoutGroup.Get()) {
        // MoveInput scales by this height, so it has to be taken before the first keyboard lift.
        _canvasHeight = group->GetRectTransform().GetRect().Height;
    }
    return FadeWindowView::ShowInternalAsync(cancellationToken);
}

void StabChatPresenter::Initialize() {
    StabChatView* view = View();
    // MoveChat publishes at the end of a frame, when the view may already be gone, so the handler
    // asks for it anew instead of keeping the pointer from above.
    _disposables.Add(Model()->MoveChatObservable().Subscribe([this](int height) {
        if (StabChatView* shown = View()) {
            shown->MoveInput(height);
        }
    }));
    _disposables.Add(Model()->ChangeQuickMessagePanelVisibilityObservable().Subscribe([this](bool visible) {
        if (StabChatView* shown = View()) {
            shown->ChangeQuickMessagePanelVisibility(visible);
        }
    }));
    for (const Platform::Ref<NavbarButton>& button : view->FastMessageButtons()) {
        if (NavbarButton* quick = button.Get()) {
            _disposables.Add(
                quick->OnButtonClicked().Subscribe([model = Model(), button](const Platform::Unit&) {
                    // The text is read at the tap, not at subscription. It must not be empty,
                    // because SendMessage throws for an empty text.
                    if (NavbarButton* pressed = button.Get()) {
                        model->SendMessage(pressed->Message());
                    }
                }));
        }
    }
}

// First copies the messages already stored, then subscribes to changes. Nothing is awaited between
// the two steps, so on the main thread no message can arrive in between and be missed or shown
// twice.
Platform::Task<> StabChatPresenter::AfterShowAsync(Platform::CancellationToken) {
    MessagesListView* list = View()->ListView();
    if (list == nullptr) {
        return Platform::Task<>::CompletedTask();
    }
    const Platform::ObservableList<MessageData>& messages = Model()->Messages();
    if (messages.Count() > 0) {
        list->Data().AddRange(std::vector<MessageData>(messages.begin(), messages.end()));
        // Indices start at 0: with three messages the list scrolls to index 2, the newest.
        list->ScrollTo(static_cast<int>(messages.Count()) - 1, 0, 0);
    }
    // The subscription lasts until the presenter is disposed, and the list may be destroyed before
    // that, so the handler holds a Ref and checks it at each change.
    Platform::Ref<MessagesListView> listRef(list);
    _disposables.Add(messages.ObserveChanged().Subscribe(
        [listRef](const Platform::ObservableList<MessageData>::ChangedEvent& change) {
            MessagesListView* shown = listRef.Get();
            if (shown == nullptr) {
                return;
            }
            switch (change.Action) {
            case Platform::CollectionChangedAction::Add:
                // Keeps the new items in order: two items starting at index 5 go in at 5 and then
                // 6.
                for (std::size_t offset = 0; offset < change.NewItems.size(); ++offset) {
                    const MessageData& message = change.NewItems[offset];
                    shown->Data().Insert(static_cast<int>(change.NewStartingIndex + offset), message,
                                         message.FreezeEndEdge, message.KeepVelocityOnCountChange);
                }
                break;
            case Platform::CollectionChangedAction::Remove:
                shown->Data().RemoveAt(static_cast<int>(change.OldStartingIndex));
                break;
            // The whole source list was emptied, so the visible rows go too.
            case Platform::CollectionChangedAction::Reset:
                shown->Data().Clear();
                break;
            // The repository's interface offers only appending and clearing; other kinds of change
            // leave the rows alone.
            default:
                break;
            }
        }));
    return Platform::Task<>::CompletedTask();
}

// Throws when the view or the chat is null, so Initialize can use the view without a check if it
// runs while the view exists.
StabMessageSenderPresenter::StabMessageSenderPresenter(MessageSenderView* view,
                                                       std::shared_ptr<IStabChat> chat)
    : _view(view), _chat(std::move(chat)) {
    Platform::ThrowIfNull(view, "view");
    Platform::ThrowIfNull(_chat.get(), "chat");
}

void StabMessageSenderPresenter::Initialize() {
    MessageSenderView* view = _view.Get();
    _disposables.Add(view->SendClickObservable().Subscribe([this](const Platform::Unit&) {
        MessageSenderView* sender = _view.Get();
        if (sender == nullptr) {
            return;
        }
        const std::string message = sender->Message();
        // Nothing typed: nothing to send, and no error for the tap.
        if (message.empty()) {
            return;
        }
        _chat->SendMessage(message);
        // Cleared only after SendMessage has returned, so the typed text stays in the field if
        // sending throws.
        sender->ClearInput();
    }));
    _disposables.Add(view->OnSelectObservable().Subscribe([this](const std::string&) {
        // MoveChat finishes at the end of the frame and nobody waits for it here; the colour
        // changes without that delay.
        Platform::Forget(_chat->MoveChat(true));
        if (MessageSenderView* sender = _view.Get()) {
            sender->SwitchColor(true);
        }
    }));
    // The reverse of gaining focus: the model publishes the quick panel as visible and a height of
    // 0.
    _disposables.Add(view->OnDeselectObservable().Subscribe([this](const std::string&) {
        Platform::Forget(_chat->MoveChat(false));
        if (MessageSenderView* sender = _view.Get()) {
            sender->SwitchColor(false);
        }
    }));
}

// Both factories capture Refs and read them only when the container runs them. If the input bar is
// gone by then, the presenter's constructor throws. IStabChat is not registered here, so the
// resolver must find it outside this scope.
void StabChatScope::Configure(Platform::ContainerBuilder& builder) {
    builder
        .RegisterEntryPoint([list = _messagesListView](Platform::IObjectResolver&) {
            return std::make_shared<MessagesListHandler>(list.Get());
        })
        .As<IMessagesListHandler>();
    builder.RegisterEntryPoint([sender = _stabMessagesSenderView](Platform::IObjectResolver& resolver) {
        return std::make_shared<StabMessageSenderPresenter>(sender.Get(), resolver.Resolve<IStabChat>());
    });
}

namespace {

// The size must match the list: a fourth text would not compile, and removing one would leave a
// null pointer at the end.
constexpr std::array<const char*, 3> QuickMessages{"Hello!", "How does this work?", "Thank you"};

} // namespace

void StabChatViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<StabChatView>([](Platform::GameObject& root) { Build(root); });
}

void StabChatViewBuilder::Build(Platform::GameObject& root) {
    Platform::CanvasGroup& canvasGroup = WindowRoot(root, "StabChatView");
    Title(root, "Chat");
    // The whole screen high, as the support chat's: the keyboard's lift
    // comes out in the layout's own units.
    Platform::GameObject& body = Stretched(root, "Body");
    auto& layout = body.AddComponent<Platform::VerticalLayoutGroup>();
    // The top padding starts the content at ContentTop. The bottom one is the same constant the
    // view receives below as its resting value, so both must change together.
    layout.SetPadding({0, 0, static_cast<int>(ContentTop), InitialBottomPadding});
    layout.SetSpacing(Space::Step2);
    layout.SetChildAlignment(Platform::TextAnchor::UpperCenter);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    StabChatView::Parts parts;
    parts.ChatLayoutGroup = &layout;
    parts.InitialBottomPadding = InitialBottomPadding;
    parts.MessagesList = &ChatViewBuilder::BuildMessagesList(body);
    // Takes parts.FastMessageButtons to fill it, so this has to come before view.Setup copies the
    // parts.
    parts.QuickMessagesBar =
        &ChatViewBuilder::BuildQuickMessages(body, QuickMessages, parts.FastMessageButtons);
    MessageSenderView& sender = ChatViewBuilder::BuildSender(body);

    auto& view = root.AddComponent<StabChatView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
    // The scope gets the same list as the view, and also the input bar, which the view itself does
    // not hold.
    root.AddComponent<StabChatScope>().Setup(parts.MessagesList, &sender);
}

void StabChatWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IStabChat, StabChat, StabChatPresenter, StabChatView>(&builder);
    // StabChat needs this repository. As a singleton it is not tied to one presenter, so messages
    // can outlast an opening and AfterShowAsync may find some already stored.
    builder.Register<StabMessagesRepository>(Platform::Lifetime::Singleton).As<IStabMessagesRepository>();
}

} // namespace Companion

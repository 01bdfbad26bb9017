#include "Chat/Views/ChatView.h"
#include "Chat/Views/GeneralMessageView.h"
#include "Chat/Views/IMessagesListHandler.h"
#include "Chat/Views/MessagesListHandler.h"
#include "Platform/Async/Forget.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Device/Screen.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectMask2D.h"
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
    Platform::RectOffset padding = group->Padding();
    padding.Bottom = ChatView::KeyboardBottomPadding(
        keyboardHeight, _canvasHeight, Platform::Screen::Height(),
        _chatParameters ? _chatParameters->KeyboardTopPadding() : 0.0F, _initialBottomPadding);
    group->SetPadding(padding);
    Platform::LayoutRebuilder::MarkLayoutForRebuild(group->GetRectTransform());
}

Platform::Task<> StabChatView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    if (MessagesListView* list = _messagesListView.Get(); list != nullptr && !list->IsInitialized()) {
        list->Init();
    }
    if (Platform::VerticalLayoutGroup* group = _chatLayoutGroup.Get()) {
        _canvasHeight = group->GetRectTransform().GetRect().Height;
    }
    return FadeWindowView::ShowInternalAsync(cancellationToken);
}

void StabChatPresenter::Initialize() {
    StabChatView* view = View();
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
                    if (NavbarButton* pressed = button.Get()) {
                        model->SendMessage(pressed->Message());
                    }
                }));
        }
    }
}

Platform::Task<> StabChatPresenter::AfterShowAsync(Platform::CancellationToken) {
    MessagesListView* list = View()->ListView();
    if (list == nullptr) {
        return Platform::Task<>::CompletedTask();
    }
    const Platform::ObservableList<MessageData>& messages = Model()->Messages();
    if (messages.Count() > 0) {
        list->Data().AddRange(std::vector<MessageData>(messages.begin(), messages.end()));
        list->ScrollTo(static_cast<int>(messages.Count()) - 1, 0, 0);
    }
    Platform::Ref<MessagesListView> listRef(list);
    _disposables.Add(messages.ObserveChanged().Subscribe(
        [listRef](const Platform::ObservableList<MessageData>::ChangedEvent& change) {
            MessagesListView* shown = listRef.Get();
            if (shown == nullptr) {
                return;
            }
            switch (change.Action) {
            case Platform::CollectionChangedAction::Add:
                for (std::size_t offset = 0; offset < change.NewItems.size(); ++offset) {
                    const MessageData& message = change.NewItems[offset];
                    shown->Data().Insert(static_cast<int>(change.NewStartingIndex + offset), message,
                                         message.FreezeEndEdge, message.KeepVelocityOnCountChange);
                }
                break;
            case Platform::CollectionChangedAction::Remove:
                shown->Data().RemoveAt(static_cast<int>(change.OldStartingIndex));
                break;
            case Platform::CollectionChangedAction::Reset:
                shown->Data().Clear();
                break;
            default:
                break;
            }
        }));
    return Platform::Task<>::CompletedTask();
}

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
        sender->ClearInput();
    }));
    _disposables.Add(view->OnSelectObservable().Subscribe([this](const std::string&) {
        Platform::Forget(_chat->MoveChat(true));
        if (MessageSenderView* sender = _view.Get()) {
            sender->SwitchColor(true);
        }
    }));
    _disposables.Add(view->OnDeselectObservable().Subscribe([this](const std::string&) {
        Platform::Forget(_chat->MoveChat(false));
        if (MessageSenderView* sender = _view.Get()) {
            sender->SwitchColor(false);
        }
    }));
}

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

constexpr std::array<const char*, 3> QuickMessages{"Hello!", "How does this work?", "Thank you"};

template <class Group>
Group& Arrange(Platform::GameObject& object, Platform::RectOffset padding, float spacing,
               Platform::TextAnchor alignment, bool expandWidth, bool expandHeight) {
    auto& group = object.AddComponent<Group>();
    group.SetPadding(padding);
    group.SetSpacing(spacing);
    group.SetChildAlignment(alignment);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(expandWidth);
    group.SetChildForceExpandHeight(expandHeight);
    return group;
}

Platform::LayoutElement& Sized(Platform::GameObject& object, float width, float height) {
    auto& element = object.AddComponent<Platform::LayoutElement>();
    element.SetPreferredWidth(width);
    element.SetPreferredHeight(height);
    return element;
}

// Only the user writes here: every bubble is on the right, in the accent.
ChatItem& Bubble(Platform::GameObject& item, const char* name, bool isUser) {
    Platform::GameObject& row = Stretched(item, name);
    Platform::RectOffset rowPadding;
    (isUser ? rowPadding.Left : rowPadding.Right) = static_cast<int>(CanvasWidth - Size::BubbleMaxWidth);
    Arrange<Platform::HorizontalLayoutGroup>(
        row, rowPadding, 0, isUser ? Platform::TextAnchor::UpperRight : Platform::TextAnchor::UpperLeft,
        false, false);
    Platform::GameObject& bubble = Stretched(row, "Bubble");
    Fill(bubble, isUser ? Colors::Accent : Colors::Surface, Radius::Card);
    Arrange<Platform::VerticalLayoutGroup>(bubble, {32, 32, 20, 20}, 0, Platform::TextAnchor::UpperLeft,
                                           false, false);
    Platform::GameObject& textObject = Stretched(bubble, "Text");
    Platform::Text& text = Label(textObject, {}, Type::Body, isUser ? Colors::TextOnAccent : Colors::Text,
                                 Platform::TextAnchor::UpperLeft);
    text.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    Platform::GameObject& picture = Stretched(bubble, "Picture");
    Platform::Image& image = picture.AddComponent<Platform::Image>();
    Platform::LayoutElement& imageLayout = Sized(picture, 0, 0);
    picture.SetActive(false);
    auto& chatItem = row.AddComponent<ChatItem>();
    chatItem.Setup(&text, &image, nullptr, &imageLayout, {480, 480});
    return chatItem;
}

void BuildItem(Platform::GameObject& item) {
    item.SetName("MessageItem");
    auto& rect = item.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetSizeDelta({0, 120});
    Arrange<Platform::VerticalLayoutGroup>(item, {48, 48, 8, 8}, 0, Platform::TextAnchor::UpperLeft, true,
                                           false);
    ChatItem& user = Bubble(item, "User", true);
    ChatItem& manager = Bubble(item, "Manager", false);
    item.AddComponent<GeneralMessageView>().Setup(&user, &manager);
}

MessagesListView& BuildList(Platform::GameObject& body) {
    Platform::GameObject& listObject = Stretched(body, "Messages");
    listObject.AddComponent<Platform::LayoutElement>().SetFlexibleHeight(1);
    Platform::GameObject& viewport = Stretched(listObject, "Viewport");
    viewport.AddComponent<Platform::RectMask2D>();
    Platform::GameObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<Platform::RectTransform>();
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5F, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& list = listObject.AddComponent<MessagesListView>();
    list.SetViewport(viewport.GetComponent<Platform::RectTransform>());
    list.SetContent(&contentRect);
    Platform::GameObject& itemTemplate = Platform::Instantiate(BuildItem, listObject);
    itemTemplate.SetActive(false);
    list.SetItemTemplate(&itemTemplate);
    list.SetDefaultItemSize(120);
    list.SetSpacing(8);
    return list;
}

Platform::GameObject& BuildQuickMessages(Platform::GameObject& body, StabChatView::Parts& parts) {
    Platform::GameObject& bar = Stretched(body, "QuickMessages");
    // Fixed heights: the message list takes what is left.
    Sized(bar, -1, 104).SetFlexibleHeight(0);
    Arrange<Platform::HorizontalLayoutGroup>(bar, {48, 48, 12, 12}, 16, Platform::TextAnchor::MiddleLeft,
                                             false, true);
    for (const char* text : QuickMessages) {
        Platform::GameObject& chip = Stretched(bar, "QuickMessage");
        Platform::RoundedImage& outline = Fill(chip, Colors::Accent, Radius::Pill);
        outline.SetOutlineWidth(Size::OutlineWidth);
        Arrange<Platform::HorizontalLayoutGroup>(chip, {32, 32, 0, 0}, 0, Platform::TextAnchor::MiddleCenter,
                                                 false, true);
        auto& button = chip.AddComponent<Platform::Button>();
        Platform::Text& label = Label(Stretched(chip, "Text"), text, Type::Caption, Colors::Accent,
                                      Platform::TextAnchor::MiddleCenter);
        auto& quick = chip.AddComponent<NavbarButton>();
        quick.Setup(&button, &label);
        parts.FastMessageButtons.push_back(&quick);
    }
    return bar;
}

MessageSenderView& BuildInputBar(Platform::GameObject& body) {
    Platform::GameObject& bar = Stretched(body, "InputBar");
    Sized(bar, -1, 136).SetFlexibleHeight(0);
    MessageSenderView::Parts parts;
    parts.BackgroundImage = &Fill(bar, Colors::Background);
    parts.TargetBackgroundColor = Colors::Surface;
    Arrange<Platform::HorizontalLayoutGroup>(bar, {48, 48, 20, 20}, 16, Platform::TextAnchor::MiddleCenter,
                                             false, true);
    Platform::GameObject& area = Stretched(bar, "TextArea");
    parts.TextAreaImage = &Fill(area, Colors::Surface, Radius::Field);
    parts.TargetTextAreaColor = Colors::RaisedSurface;
    area.AddComponent<Platform::LayoutElement>().SetFlexibleWidth(1);
    auto& input = area.AddComponent<Platform::InputField>();
    Platform::GameObject& textObject = Placed(area, "Text", 32, 0, 700, 96);
    Platform::Text& text = Label(textObject, {}, Type::Body, Colors::Text);
    Platform::GameObject& placeholderObject = Placed(area, "Placeholder", 32, 0, 700, 96);
    Platform::Text& placeholder =
        Label(placeholderObject, "Write a message", Type::Body, Colors::TextSecondary);
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);
    parts.InputField = &input;
    Platform::GameObject& send = Stretched(bar, "Send");
    Sized(send, 96, 96);
    Fill(send, Colors::Accent, Radius::Pill);
    parts.SendButton = &send.AddComponent<Platform::Button>();
    Icon(Stretched(send, "Icon"), Icons::Send, Size::BarIcon, Colors::TextOnAccent);
    auto& view = bar.AddComponent<MessageSenderView>();
    view.Setup(parts);
    return view;
}

} // namespace

void StabChatViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<StabChatView>([](Platform::GameObject& root) { Build(root); });
}

void StabChatViewBuilder::Build(Platform::GameObject& root) {
    Platform::CanvasGroup& canvasGroup = WindowRoot(root, "StabChatView");
    Title(root, "Chat");
    Platform::GameObject& body = Placed(root, "Body", 0, ContentTop, CanvasWidth, CanvasHeight - ContentTop);
    auto& layout = Arrange<Platform::VerticalLayoutGroup>(body, {0, 0, 0, InitialBottomPadding}, 0,
                                                          Platform::TextAnchor::UpperCenter, true, false);
    StabChatView::Parts parts;
    parts.ChatLayoutGroup = &layout;
    parts.InitialBottomPadding = InitialBottomPadding;
    parts.MessagesList = &BuildList(body);
    parts.QuickMessagesBar = &BuildQuickMessages(body, parts);
    MessageSenderView& sender = BuildInputBar(body);

    auto& view = root.AddComponent<StabChatView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
    root.AddComponent<StabChatScope>().Setup(parts.MessagesList, &sender);
}

void StabChatWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IStabChat, StabChat, StabChatPresenter, StabChatView>(&builder);
    builder.Register<StabMessagesRepository>(Platform::Lifetime::Singleton).As<IStabMessagesRepository>();
}

} // namespace Companion

#include "Chat/Views/ChatViewBuilder.h"

#include "Chat/ChatScope.h"
#include "Chat/Views/ChatView.h"
#include "Chat/Views/GeneralMessageView.h"
#include "Chat/Views/MessageSenderView.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/RectMask2D.h"

#include <array>

namespace Companion {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;

constexpr Color Background{0.95F, 0.95F, 0.96F, 1};
constexpr Color Accent{0.16F, 0.47F, 0.96F, 1};
constexpr Color Ink{0.13F, 0.13F, 0.15F, 1};
constexpr Color Muted{0.45F, 0.47F, 0.5F, 1};
constexpr Color Card{1, 1, 1, 1};
constexpr std::array<const char*, 3> QuickMessages{"Hello!", "I have a question about a deposit",
                                                   "Thank you"};

RectTransform& Stretch(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& child = parent.CreateChild(name);
    Stretch(child);
    return child;
}

Platform::LayoutElement& Sized(GameObject& object, float preferredWidth, float preferredHeight) {
    auto& element = object.AddComponent<Platform::LayoutElement>();
    element.SetPreferredWidth(preferredWidth);
    element.SetPreferredHeight(preferredHeight);
    return element;
}

Platform::Image& Fill(GameObject& object, Color color) {
    auto& image = object.AddComponent<Platform::Image>();
    image.SetColor(color);
    return image;
}

Platform::Text& Label(GameObject& parent, const char* name, std::string text, int size, Color color,
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleLeft) {
    GameObject& object = Child(parent, name);
    auto& label = object.AddComponent<Platform::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

template <class Group>
Group& Arrange(GameObject& object, Platform::RectOffset padding, float spacing,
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

LoadingAnimation& Spinner(GameObject& parent, const char* name, float size) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.5F, 0.5F});
    rect.SetAnchorMax({0.5F, 0.5F});
    rect.SetSizeDelta({size, size});
    auto& ignore = object.AddComponent<Platform::LayoutElement>();
    ignore.SetIgnoreLayout(true);
    Fill(object, Accent);
    auto& animation = object.AddComponent<LoadingAnimation>();
    object.SetActive(false);
    return animation;
}

// One side of a list item: a row that pushes its bubble to one edge.
ChatItem& Bubble(GameObject& item, const char* name, bool isUser) {
    GameObject& row = Child(item, name);
    Platform::RectOffset rowPadding;
    (isUser ? rowPadding.Left : rowPadding.Right) = 160;
    Arrange<Platform::HorizontalLayoutGroup>(
        row, rowPadding, 0, isUser ? Platform::TextAnchor::UpperRight : Platform::TextAnchor::UpperLeft,
        false, false);
    GameObject& bubble = Child(row, "Bubble");
    Fill(bubble, isUser ? Accent : Card);
    Arrange<Platform::VerticalLayoutGroup>(bubble, {28, 28, 18, 18}, 12, Platform::TextAnchor::UpperLeft,
                                           false, false);
    Platform::Text& text =
        Label(bubble, "Text", {}, 36, isUser ? Card : Ink, Platform::TextAnchor::UpperLeft);
    text.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    GameObject& picture = Child(bubble, "Picture");
    Platform::Image& image = picture.AddComponent<Platform::Image>();
    Platform::LayoutElement& imageLayout = Sized(picture, 0, 0);
    picture.SetActive(false);
    auto& chatItem = row.AddComponent<ChatItem>();
    chatItem.Setup(&text, &image, nullptr, &imageLayout,
                   {ChatViewBuilder::PreferredImageSize, ChatViewBuilder::PreferredImageSize});
    return chatItem;
}

// The list clones its items from this template, so it is made by a builder.
void BuildItem(GameObject& item) {
    item.SetName("MessageItem");
    auto& rect = item.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetSizeDelta({0, 120});
    Arrange<Platform::VerticalLayoutGroup>(item, {24, 24, 8, 8}, 0, Platform::TextAnchor::UpperLeft, true,
                                           false);
    ChatItem& user = Bubble(item, "User", true);
    ChatItem& manager = Bubble(item, "Manager", false);
    item.AddComponent<GeneralMessageView>().Setup(&user, &manager);
}

GameObject& BuildItemTemplate(GameObject& list) {
    GameObject& item = Platform::Instantiate(BuildItem, list);
    item.SetActive(false);
    return item;
}

MessagesListView& BuildList(GameObject& body, LoadingAnimation*& historySpinner) {
    GameObject& listObject = Child(body, "Messages");
    auto& element = listObject.AddComponent<Platform::LayoutElement>();
    element.SetFlexibleHeight(1);
    GameObject& viewport = Child(listObject, "Viewport");
    viewport.AddComponent<Platform::RectMask2D>();
    GameObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5F, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& list = listObject.AddComponent<MessagesListView>();
    list.SetViewport(viewport.GetComponent<RectTransform>());
    list.SetContent(&contentRect);
    list.SetItemTemplate(&BuildItemTemplate(listObject));
    list.SetDefaultItemSize(120);
    list.SetSpacing(8);
    historySpinner = &Spinner(listObject, "HistoryLoading", 72);
    return list;
}

GameObject& BuildHeader(GameObject& body, ChatView::Parts& parts) {
    GameObject& header = Child(body, "ManagerCard");
    Sized(header, -1, 160);
    Fill(header, Card);
    Arrange<Platform::HorizontalLayoutGroup>(header, {32, 32, 24, 24}, 24, Platform::TextAnchor::MiddleLeft,
                                             false, false);
    GameObject& avatar = Child(header, "Picture");
    Sized(avatar, 112, 112);
    parts.ManagerImage = &Fill(avatar, parts.LoadingColor);
    parts.ManagerLoadingAnimation = &Spinner(avatar, "PictureLoading", 56);
    GameObject& names = Child(header, "Names");
    Arrange<Platform::VerticalLayoutGroup>(names, {}, 6, Platform::TextAnchor::MiddleLeft, false, false);
    names.AddComponent<Platform::LayoutElement>().SetFlexibleWidth(1);
    parts.ManagerName = &Label(names, "Name", "Support", 40, Ink);
    parts.ManagerStatus = &Label(names, "Status", {}, 30, Muted);
    header.SetActive(false);
    return header;
}

GameObject& BuildQuickMessages(GameObject& body, ChatView::Parts& parts) {
    GameObject& bar = Child(body, "QuickMessages");
    Sized(bar, -1, 96);
    Arrange<Platform::HorizontalLayoutGroup>(bar, {16, 16, 12, 12}, 16, Platform::TextAnchor::MiddleLeft,
                                             false, true);
    for (const char* text : QuickMessages) {
        GameObject& chip = Child(bar, "QuickMessage");
        Fill(chip, Card);
        Arrange<Platform::HorizontalLayoutGroup>(chip, {24, 24, 0, 0}, 0, Platform::TextAnchor::MiddleCenter,
                                                 false, true);
        auto& button = chip.AddComponent<Platform::Button>();
        Platform::Text& label = Label(chip, "Text", text, 30, Accent, Platform::TextAnchor::MiddleCenter);
        auto& quick = chip.AddComponent<NavbarButton>();
        quick.Setup(&button, &label);
        parts.FastMessageButtons.push_back(&quick);
    }
    return bar;
}

MessageSenderView& BuildInputBar(GameObject& body) {
    GameObject& bar = Child(body, "InputBar");
    Sized(bar, -1, 120);
    MessageSenderView::Parts parts;
    parts.BackgroundImage = &Fill(bar, Card);
    parts.TargetBackgroundColor = Card;
    Arrange<Platform::HorizontalLayoutGroup>(bar, {16, 16, 12, 12}, 16, Platform::TextAnchor::MiddleCenter,
                                             false, true);
    GameObject& area = Child(bar, "TextArea");
    parts.TextAreaImage = &Fill(area, Background);
    parts.TargetTextAreaColor = Platform::Color{0.9F, 0.93F, 1, 1};
    area.AddComponent<Platform::LayoutElement>().SetFlexibleWidth(1);
    auto& input = area.AddComponent<Platform::InputField>();
    Platform::Text& text = Label(area, "Text", {}, 34, Ink);
    Platform::Text& placeholder = Label(area, "Placeholder", "Write a message", 34, Muted);
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);
    parts.InputField = &input;
    GameObject& send = Child(bar, "Send");
    Sized(send, 96, 96);
    Fill(send, Accent);
    parts.SendButton = &send.AddComponent<Platform::Button>();
    Label(send, "Label", "Send", 26, Card, Platform::TextAnchor::MiddleCenter);
    auto& view = bar.AddComponent<MessageSenderView>();
    view.Setup(parts);
    return view;
}

} // namespace

void ChatViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<ChatView>([](GameObject& root) { Build(root); });
}

void ChatViewBuilder::Build(GameObject& root) {
    root.SetName("ChatView");
    Stretch(root);
    Fill(root, Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    GameObject& body = Child(root, "Body");
    auto& layout = Arrange<Platform::VerticalLayoutGroup>(body, {0, 0, 0, InitialBottomPadding}, 0,
                                                          Platform::TextAnchor::UpperCenter, true, false);
    ChatView::Parts parts;
    parts.ChatLayoutGroup = &layout;
    parts.InitialBottomPadding = InitialBottomPadding;
    parts.Header = &BuildHeader(body, parts);
    parts.MessagesList = &BuildList(body, parts.HistoryLoadingAnimation);
    parts.QuickMessagesBar = &BuildQuickMessages(body, parts);
    MessageSenderView& sender = BuildInputBar(body);

    auto& view = root.AddComponent<ChatView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
    root.AddComponent<ChatScope>().Setup(parts.MessagesList, &sender);
}

} // namespace Companion

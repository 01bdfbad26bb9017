/*
 * Builds the chat window's object tree in code and hands the widgets to the components that drive
 * them. Build stacks four blocks in a vertical body: manager bar, message list, quick messages and
 * input bar. The bars take no spare height, so the list gets what remains. The helpers add shared
 * layout settings, and the block builders record the widgets in ChatView::Parts or return them.
 * Colours go into Parts before BuildHeader reads them, and ChatView::Setup comes last, once Parts
 * is filled.
 */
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
#include "UI/ScreenLayout/ScreenLayout.h"

#include <array>

namespace Companion {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::TextAnchor;
using ScreenLayout::Child;
using ScreenLayout::Rounded;
namespace Theme = Platform::Theme;

// Each text becomes one chip, from left to right in this order.
constexpr std::array<const char*, 3> QuickMessages{"Hello!", "I have a question about a deposit",
                                                   "Thank you"};
// Used just for the side padding of the bubble rows. The widgets themselves stretch with their
// parents, so this has to agree with the width of the canvas they are shown on.
constexpr float CanvasWidth = 1080;
constexpr int Margin = static_cast<int>(Theme::Space::Margin);
constexpr int BubblePaddingX = 32;
// Also enters the default item size in BuildMessagesList, which would otherwise be off from the
// real height of a one-line bubble.
constexpr int BubblePaddingY = 20;

// Adds a new layout element, so call it once per object and make further settings on the returned
// reference. A size of -1 leaves that axis without a preference.
Platform::LayoutElement& Sized(GameObject& object, float preferredWidth, float preferredHeight) {
    auto& element = object.AddComponent<Platform::LayoutElement>();
    element.SetPreferredWidth(preferredWidth);
    element.SetPreferredHeight(preferredHeight);
    return element;
}

// A bar of fixed height: the list alone takes what is left over.
void FixedHeight(GameObject& object, float height) {
    // Equal minimum and preferred heights with no flexible share keep the bar from shrinking when
    // space is short or growing when there is some to spare.
    Platform::LayoutElement& element = Sized(object, -1, height);
    element.SetMinHeight(height);
    element.SetFlexibleHeight(0);
}

// Adds a layout group that sets the size of its children on both axes, so their layout elements
// and texts decide how large they are. The expand flags tell whether spare room is shared out
// among children that did not ask for it.
template <class Group>
Group& Arrange(GameObject& object, Platform::RectOffset padding, float spacing, TextAnchor alignment,
               bool expandWidth, bool expandHeight) {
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

// Fills the parent less `inset` on every side, outside any layout.
GameObject& Inset(GameObject& parent, const char* name, float insetX, float insetY) {
    GameObject& child = Child(parent, name);
    // With anchors stretched to the parent, the size delta is the difference from the parent's
    // size, hence twice the inset: 32 gives -64, which is 32 on each side.
    child.GetComponent<RectTransform>()->SetSizeDelta({-2 * insetX, -2 * insetY});
    child.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    return child;
}

Platform::Text& Label(GameObject& parent, const char* name, std::string text, const Theme::TextStyle& style,
                      Color color, TextAnchor alignment = TextAnchor::MiddleLeft) {
    Platform::Text& label =
        ScreenLayout::Label(Child(parent, name), std::move(text), style, color, alignment);
    // Labels let touches through, so a tap on a caption reaches the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

// An accent ring of `size` turning about its middle; a notch in the colour
// under it (`under`) shows the turn.
LoadingAnimation& Spinner(GameObject& parent, const char* name, float size, Color under) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors at the centre make the size delta the actual size, whatever the size of the
    // parent.
    rect.SetAnchorMin({0.5F, 0.5F});
    rect.SetAnchorMax({0.5F, 0.5F});
    rect.SetSizeDelta({size, size});
    object.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    Platform::RoundedImage& ring = Rounded(object, Theme::Radius::Pill, Theme::Colors::Accent);
    ring.SetOutlineWidth(size / 10);
    ring.SetRaycastTarget(false);
    GameObject& notch = object.CreateChild("Notch");
    auto& notchRect = notch.AddComponent<RectTransform>();
    // Anchor and pivot at the top middle make the notch hang down from the ring's upper edge. At
    // size 64 it is about 21 wide and 16 high, enough to cut through a ring 6.4 thick.
    notchRect.SetAnchorMin({0.5F, 1});
    notchRect.SetAnchorMax({0.5F, 1});
    notchRect.SetPivot({0.5F, 1});
    notchRect.SetSizeDelta({size / 3, size / 4});
    auto& cover = notch.AddComponent<Platform::Image>();
    cover.SetColor(under);
    cover.SetRaycastTarget(false);
    auto& animation = object.AddComponent<LoadingAnimation>();
    // Starts hidden; ChatView activates the object while something is loading.
    object.SetActive(false);
    return animation;
}

// One side of a list item: a row that pushes its bubble to one edge, at
// most the bubble width wide.
ChatItem& Bubble(GameObject& item, const char* name, bool isUser) {
    GameObject& row = Child(item, name);
    // The padding goes on the side opposite the bubble and limits its width. The item's own
    // margins are already gone from the row, so they are subtracted too: with a margin of 40 and a
    // limit of 800, 1080 - 80 - 800 leaves 200.
    Platform::RectOffset rowPadding;
    (isUser ? rowPadding.Left : rowPadding.Right) =
        static_cast<int>(CanvasWidth - 2 * Theme::Space::Margin - Theme::Size::BubbleMaxWidth);
    // Without forced expansion a short message keeps a narrow bubble, and the alignment puts it at
    // its edge.
    Arrange<Platform::HorizontalLayoutGroup>(
        row, rowPadding, 0, isUser ? TextAnchor::UpperRight : TextAnchor::UpperLeft, false, false);
    GameObject& bubble = Child(row, "Bubble");
    Rounded(bubble, Theme::Radius::Card,
            isUser ? Theme::WithAlpha(Theme::Colors::Accent, 0.24F) : Theme::Colors::Surface)
        .SetRaycastTarget(false);
    Arrange<Platform::VerticalLayoutGroup>(bubble,
                                           {BubblePaddingX, BubblePaddingX, BubblePaddingY, BubblePaddingY},
                                           Theme::Space::Step2, TextAnchor::UpperLeft, false, false);
    Platform::Text& text =
        Label(bubble, "Text", {}, Theme::Type::Body, Theme::Colors::Text, TextAnchor::UpperLeft);
    // Wrapping makes a long message grow downwards at the bubble's full width.
    text.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    GameObject& picture = Child(bubble, "Picture");
    Platform::RoundedImage& image = Rounded(picture, Theme::Radius::Field, Theme::Colors::Text);
    image.SetRaycastTarget(false);
    // No size and inactive, so a message without a picture reserves no room for one. ChatItem
    // receives this layout element along with the preferred picture size.
    Platform::LayoutElement& imageLayout = Sized(picture, 0, 0);
    picture.SetActive(false);
    auto& chatItem = row.AddComponent<ChatItem>();
    chatItem.Setup(&text, &image, nullptr, &imageLayout,
                   {ChatViewBuilder::PreferredImageSize, ChatViewBuilder::PreferredImageSize});
    return chatItem;
}

// The template stays inactive, so it is never shown as a message itself. It hangs under the list
// object rather than the content, apart from the scrolled items.
GameObject& BuildItemTemplate(GameObject& list) {
    GameObject& item = Platform::Instantiate(ChatViewBuilder::BuildMessageItem, list);
    item.SetActive(false);
    return item;
}

// Reads LoadingColor and OfflineColor from `parts`, so both must be set before the call, and
// writes the picture, its spinner, the name and the status back. The header itself is returned for
// the caller to store.
GameObject& BuildHeader(GameObject& body, ChatView::Parts& parts) {
    GameObject& header = Child(body, "ManagerBar");
    FixedHeight(header, ChatViewBuilder::ManagerBarHeight);
    Arrange<Platform::HorizontalLayoutGroup>(header, {Margin, Margin, 0, 0}, 0, TextAnchor::MiddleLeft, true,
                                             true);
    GameObject& card = Child(header, "Card");
    Rounded(card, Theme::Radius::Card, Theme::Colors::Surface).SetRaycastTarget(false);
    Arrange<Platform::HorizontalLayoutGroup>(card, {24, 32, 24, 24}, Theme::Space::Step3,
                                             TextAnchor::MiddleLeft, false, false);
    GameObject& avatar = Child(card, "Picture");
    Platform::LayoutElement& avatarSize = Sized(avatar, 112, 112);
    // The minimum equals the preferred size, so the row cannot squeeze the picture out of its
    // circle.
    avatarSize.SetMinWidth(112);
    avatarSize.SetMinHeight(112);
    Platform::RoundedImage& picture = Rounded(avatar, Theme::Radius::Pill, parts.LoadingColor);
    picture.SetRaycastTarget(false);
    parts.ManagerImage = &picture;
    // The notch takes the loading colour because that is the tint of the empty picture behind it.
    parts.ManagerLoadingAnimation = &Spinner(avatar, "PictureLoading", 56, parts.LoadingColor);
    GameObject& names = Child(card, "Names");
    Arrange<Platform::VerticalLayoutGroup>(names, {}, 0, TextAnchor::MiddleLeft, true, false);
    // What the picture leaves, however long the name.
    Platform::LayoutElement& namesSize = names.AddComponent<Platform::LayoutElement>();
    namesSize.SetPreferredWidth(0);
    namesSize.SetFlexibleWidth(1);
    Platform::Text& name = Label(names, "Name", "Support", Theme::Type::Heading, Theme::Colors::Text);
    // A long name ends in an ellipsis on its one line.
    name.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    name.SetEllipsis(true);
    // The height is pinned to one line, so the card does not change size with the name.
    FixedHeight(name.GetGameObject(), static_cast<float>(Theme::Type::Heading.LineHeight));
    parts.ManagerName = &name;
    parts.ManagerStatus = &Label(names, "Status", {}, Theme::Type::Caption, parts.OfflineColor);
    // Hidden until the first card arrives, and then it takes no room in the body. The presenter
    // also relies on this: an inactive header tells it that the picture has yet to be loaded.
    header.SetActive(false);
    return header;
}

} // namespace

// Builds both sides into one item and gives them to GeneralMessageView, so a single template
// serves the user's and the manager's messages.
void ChatViewBuilder::BuildMessageItem(GameObject& item) {
    item.SetName("MessageItem");
    auto& rect = item.AddComponent<RectTransform>();
    // Anchored across the top with the pivot on the upper edge: the item follows the list's width
    // and extends downwards from its position.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetSizeDelta({0, 120});
    // Half the gap between two bubbles above and below each.
    Arrange<Platform::VerticalLayoutGroup>(item, {Margin, Margin, 8, 8}, 0, TextAnchor::UpperLeft, true,
                                           false);
    ChatItem& user = Bubble(item, "User", true);
    ChatItem& manager = Bubble(item, "Manager", false);
    item.AddComponent<GeneralMessageView>().Setup(&user, &manager);
}

// With a null `historySpinner` the list is built without a loading spinner; otherwise the pointer
// receives the new one.
MessagesListView& ChatViewBuilder::BuildMessagesList(GameObject& body, LoadingAnimation** historySpinner) {
    GameObject& listObject = Child(body, "Messages");
    auto& element = listObject.AddComponent<Platform::LayoutElement>();
    // The bars have a flexible height of 0, so all the spare height of the body comes here.
    element.SetFlexibleHeight(1);
    GameObject& viewport = Child(listObject, "Viewport");
    // Clips messages to the viewport, so they do not run over the bars above and below.
    viewport.AddComponent<Platform::RectMask2D>();
    GameObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // Pinned to the top edge at full width, with a height of 0 to begin with.
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5F, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& list = listObject.AddComponent<MessagesListView>();
    list.SetViewport(viewport.GetComponent<RectTransform>());
    list.SetContent(&contentRect);
    list.SetItemTemplate(&BuildItemTemplate(listObject));
    // The height of a one-line message: bubble padding above and below, one line of text, and 16
    // for the two gaps of 8 in BuildMessageItem. With a line height of 40 that is 40 + 40 + 16 =
    // 96.
    list.SetDefaultItemSize(BubblePaddingY * 2 + Theme::Type::Body.LineHeight + 16);
    // The gaps are part of the items already; spacing here would widen them.
    list.SetSpacing(0);
    if (historySpinner != nullptr) {
        // A sibling of the viewport, so it stays in place while messages scroll and is not clipped
        // with them.
        LoadingAnimation& spinner = Spinner(listObject, "HistoryLoading", 64, Theme::Colors::Background);
        auto& spinnerRect = *spinner.GetGameObject().GetComponent<RectTransform>();
        // Moves the spinner from the centre to the top. The 32 is half its size, as the position
        // refers to its middle, so its upper edge lies one Step3 below the list's.
        spinnerRect.SetAnchorMin({0.5F, 1});
        spinnerRect.SetAnchorMax({0.5F, 1});
        spinnerRect.SetAnchoredPosition({0, -Theme::Space::Step3 - 32});
        *historySpinner = &spinner;
    }
    return list;
}

// Appends to `buttons` without clearing it, in the order of `texts`.
GameObject& ChatViewBuilder::BuildQuickMessages(GameObject& body, std::span<const char* const> texts,
                                                std::vector<NavbarButton*>& buttons) {
    GameObject& bar = Child(body, "QuickMessages");
    FixedHeight(bar, QuickMessageHeight);
    // Chips keep the width of their text and fill the bar's height.
    Arrange<Platform::HorizontalLayoutGroup>(bar, {Margin, Margin, 0, 0}, Theme::Space::Step2,
                                             TextAnchor::MiddleLeft, false, true);
    for (const char* text : texts) {
        GameObject& chip = Child(bar, "QuickMessage");
        // Unlike the labels, this shape keeps receiving touches, since it is the area the button
        // is pressed on.
        Rounded(chip, Theme::Radius::Pill, Theme::Colors::Surface);
        Arrange<Platform::HorizontalLayoutGroup>(chip, {32, 32, 0, 0}, 0, TextAnchor::MiddleCenter, false,
                                                 true);
        auto& button = chip.AddComponent<Platform::Button>();
        Platform::Text& label = Label(chip, "Text", text, Theme::Type::Caption, Theme::Colors::TextSecondary,
                                      TextAnchor::MiddleCenter);
        auto& quick = chip.AddComponent<NavbarButton>();
        quick.Setup(&button, &label);
        buttons.push_back(&quick);
    }
    return bar;
}

MessageSenderView& ChatViewBuilder::BuildSender(GameObject& body) {
    GameObject& bar = Child(body, "InputBar");
    Platform::LayoutElement& barSize = Sized(bar, -1, -1);
    // A minimum instead of a fixed height lets the bar grow with a message of several lines, while
    // the flexible 0 keeps it from taking the list's spare room.
    barSize.SetMinHeight(SenderHeight);
    barSize.SetFlexibleHeight(0);
    MessageSenderView::Parts parts;
    // Opaque, so that lifted over the keyboard no bubble shows through.
    parts.BackgroundImage = &bar.AddComponent<Platform::Image>();
    parts.BackgroundImage->SetColor(Theme::Colors::Background);
    parts.TargetBackgroundColor = Theme::Colors::Background;
    // Centres a one-line field in the bar: a bar of 160 and a field of 112 leave 24 above and
    // below.
    const int barPadding = static_cast<int>((SenderHeight - Theme::Size::FieldHeight) / 2);
    // The button stays at the foot while the field grows with its text.
    Arrange<Platform::HorizontalLayoutGroup>(bar, {Margin, Margin, barPadding, barPadding},
                                             Theme::Space::Step2, TextAnchor::LowerLeft, false, false);

    GameObject& area = Child(bar, "TextArea");
    parts.TextAreaImage = &Rounded(area, Theme::Radius::Field, Theme::Colors::Surface);
    parts.TargetTextAreaColor = Theme::Colors::RaisedSurface;
    Platform::LayoutElement& areaSize = area.AddComponent<Platform::LayoutElement>();
    // All the width the button leaves, however long the text.
    areaSize.SetPreferredWidth(0);
    areaSize.SetFlexibleWidth(1);
    areaSize.SetMinHeight(Theme::Size::FieldHeight);
    // Chosen so that one line just fills the minimum height: a field of 112 and a line of 40 give
    // 36, and 36 + 40 + 36 is 112 again. Each further line makes the field taller.
    const int textPadding = static_cast<int>((Theme::Size::FieldHeight - Theme::Type::Body.LineHeight) / 2);
    Arrange<Platform::VerticalLayoutGroup>(area, {32, 32, textPadding, textPadding}, 0,
                                           TextAnchor::MiddleLeft, true, false);
    auto& input = area.AddComponent<Platform::InputField>();
    Platform::Text& text = Label(area, "Text", {}, Theme::Type::Body, Theme::Colors::Text);
    text.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    // Kept out of the layout, so the hint adds nothing to the field's height. Its inset of 32
    // matches the side padding of the text, so both begin at the same place.
    GameObject& placeholderObject = Inset(area, "Placeholder", 32, 0);
    Platform::Text& placeholder = ScreenLayout::Label(placeholderObject, "Message", Theme::Type::Body,
                                                      Theme::Colors::TextDisabled, TextAnchor::MiddleLeft);
    placeholder.SetRaycastTarget(false);
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);
    parts.InputField = &input;

    GameObject& send = Child(bar, "Send");
    Platform::LayoutElement& sendSize = Sized(send, SendButtonSize, SendButtonSize);
    // The minimum keeps the button round and full size when the field claims the width.
    sendSize.SetMinWidth(SendButtonSize);
    sendSize.SetMinHeight(SendButtonSize);
    Rounded(send, Theme::Radius::Pill, Theme::Colors::Accent);
    parts.SendButton = &send.AddComponent<Platform::Button>();
    Platform::Theme::AddIcon(Inset(send, "Icon", 0, 0), Theme::Icons::Send, Theme::Size::BarIcon,
                             Theme::Colors::TextOnAccent);
    auto& view = bar.AddComponent<MessageSenderView>();
    // Setup comes after every field of `parts` has been filled in.
    view.Setup(parts);
    return view;
}

// Only stores how to build the view; the tree is made when the catalogue runs the function on a
// root object.
void ChatViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<ChatView>([](GameObject& root) { Build(root); });
}

void ChatViewBuilder::Build(GameObject& root) {
    root.SetName("ChatView");
    ScreenLayout::Stretch(root);
    root.AddComponent<Platform::Image>().SetColor(Theme::Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    // The whole screen high, so that the keyboard's lift comes out in the
    // layout's own units.
    GameObject& body = Child(root, "Body");
    // Height is not force-expanded, since that would give the fixed bars a share of the space
    // meant for the list. The blocks below are stacked in the order they are created.
    auto& layout = Arrange<Platform::VerticalLayoutGroup>(
        body, {0, 0, static_cast<int>(Theme::Space::SafeTop), InitialBottomPadding}, Theme::Space::Step2,
        TextAnchor::UpperCenter, true, false);
    ChatView::Parts parts;
    parts.ChatLayoutGroup = &layout;
    // Must equal the bottom padding given to the layout above, because the view returns to this
    // value when the keyboard closes.
    parts.InitialBottomPadding = InitialBottomPadding;
    // The colours are set before BuildHeader, which paints the picture, its spinner and the status
    // label with them.
    parts.LoadingColor = Theme::Colors::RaisedSurface;
    parts.OnlineColor = Theme::Colors::Good;
    parts.OfflineColor = Theme::Colors::Offline;
    parts.Header = &BuildHeader(body, parts);
    parts.MessagesList = &BuildMessagesList(body, &parts.HistoryLoadingAnimation);
    parts.QuickMessagesBar = &BuildQuickMessages(body, QuickMessages, parts.FastMessageButtons);
    MessageSenderView& sender = BuildSender(body);

    auto& view = root.AddComponent<ChatView>();
    // The canvas group sits on the root, so the window fades as a whole.
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
    // The scope gets the list and the input bar, the two parts of the window that have views of
    // their own.
    root.AddComponent<ChatScope>().Setup(parts.MessagesList, &sender);
}

} // namespace Companion

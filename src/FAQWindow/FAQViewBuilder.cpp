/*
 * Builds the FAQ list and the entry page, and holds the entries themselves. BuildList makes one
 * card per entry between the title and the chat button; BuildContent makes a page whose texts stay
 * empty until its presenter fills them. Both start with Page, whose canvas group they later give
 * to the view for its animation.
 */
#include "FAQWindow/FAQViewBuilder.h"

#include "ContentLayout/ContentLayout.h"
#include "FAQWindow/FAQViews.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Typography.h"

namespace Companion {

namespace Theme = Platform::Theme;
using namespace ContentLayout;
using Platform::GameObject;

namespace {

// The Read button is placed from this height: its top is at 316 - 96 = 220, and with a height of
// 80 it ends at 300, 16 above the card's lower edge.
constexpr float CardHeight = 316;
constexpr float ListTop = 318;
// Half the height is taken off so that the button's middle, not its top, lies at 2160.
constexpr float ChatButtonTop = 2160 - Theme::Size::PrimaryButtonHeight / 2;

Platform::CanvasGroup& Page(GameObject& root, const char* name) {
    root.SetName(name);
    Stretch(root);
    Rounded(root, 0, Theme::Colors::Background);
    return root.AddComponent<Platform::CanvasGroup>();
}

FAQItem& Card(GameObject& list, const FAQInfo& info) {
    GameObject& card = list.CreateChild("FAQItem");
    card.AddComponent<Platform::RectTransform>();
    Sized(card, CardHeight);
    Rounded(card, Theme::Radius::Card, Theme::Colors::Surface);
    // The canvas width less the page margin and the card's own padding, each on both sides.
    const float inner = CanvasWidth - 2 * Theme::Space::Margin - 2 * Theme::Space::Step4;
    Label(Place(card, "Header", Theme::Space::Step4, Theme::Space::Step4, inner, 50), info.Header,
          Theme::Type::Heading)
        .SetHorizontalOverflow(Platform::HorizontalWrapMode::Overflow);
    // Two lines of the answer; the page shows the rest.
    GameObject& clip = Place(card, "Text", Theme::Space::Step4, 98, inner, 2 * Theme::Type::Body.LineHeight);
    // Cuts off whatever the label draws beyond the two lines.
    clip.AddComponent<Platform::RectMask2D>();
    Platform::Text& text =
        Label(StretchedChild(clip, "Label"), info.Content, Theme::Type::Body, Theme::Colors::TextSecondary);
    text.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    text.SetEllipsis(true);
    // Its label starts where the texts above start.
    Platform::Button& read =
        TextButton(Place(card, "Read", Theme::Space::Step4, CardHeight - 96, 160, 80), "Read");
    // TextButton returns the button only, so its label is looked up among the children.
    read.GetGameObject().GetComponentInChildren<Platform::Text>()->SetAlignment(
        Platform::TextAnchor::MiddleLeft);
    auto& item = card.AddComponent<FAQItem>();
    item.Setup(&read, info);
    return item;
}

} // namespace

const std::vector<FAQInfo>& FAQViewBuilder::Entries() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the cards. The answers quote labels such as "Ask in
    // chat" and the dock's Bonuses and Casinos tabs, so renaming one of those means editing the
    // text here too.
    static const std::vector<FAQInfo> entries{
        {"How do I sign in?",
         "Put on your headset and open the companion on your phone. Press \"Scan QR code\" and point the "
         "camera at the code the headset shows. You are signed in as soon as the code is read, and the "
         "phone remembers you next time."},
        {"Where are my bonuses?",
         "Open the Bonuses tab in the dock. Every promo code you hold is there with its partner, its value "
         "and the time it has left. Use the filter at the top to see one partner's bonuses only."},
        {"How do I use a promo code?",
         "Tap the copy button on a bonus card to copy its code, then open the card and press Activate. The "
         "partner's page opens with the code ready to paste. Read the rules first: each bonus has its own."},
        {"Which casinos can I play at?",
         "The Casinos tab lists every partner casino of the platform. Press Play on a card to open that "
         "casino's site. Your headset shows the same casinos in virtual reality."},
        {"How do I reach support?",
         "Press \"Ask in chat\" below or open the Chat tab. A manager answers there, usually within a few "
         "minutes; you see when they are online."},
    };
    return entries;
}

void FAQViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<FAQView>([](GameObject& root) { BuildList(root); });
    catalogue.RegisterView<FAQContentView>([](GameObject& root) { BuildContent(root); });
}

void FAQViewBuilder::BuildList(GameObject& root) {
    Platform::CanvasGroup& canvasGroup = Page(root, "FAQView");
    Platform::Button& close = IconButton(
        Place(root, "Close", Theme::Space::Margin, Theme::Space::SafeTop, 96, 96), Theme::Icons::Close);
    Label(Row(root, "Title", 208, Theme::Type::Title.LineHeight), "FAQ", Theme::Type::Title);
    // The height is what remains between the list's top and the chat button, less a gap, so the
    // cards scroll above the button and not behind it.
    Scroll scroll = VerticalScroll(root, "Items", ListTop, ChatButtonTop - ListTop - Theme::Space::Step3,
                                   {48, 48, 0, 24}, Theme::Space::CardGap);
    std::vector<FAQItem*> items;
    for (const FAQInfo& info : Entries()) {
        // The view gets the items in entry order, and the presenter subscribes to the Read button
        // of each.
        items.push_back(&Card(*scroll.Content, info));
    }
    Platform::Button& chat =
        PrimaryButton(Row(root, "OpenChat", ChatButtonTop, Theme::Size::PrimaryButtonHeight), "Ask in chat");
    auto& view = root.AddComponent<FAQView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(&close, &chat, std::move(items));
}

void FAQViewBuilder::BuildContent(GameObject& root) {
    Platform::CanvasGroup& canvasGroup = Page(root, "FAQContentView");
    Platform::Button& back = IconButton(
        Place(root, "Back", Theme::Space::Margin, Theme::Space::SafeTop, 96, 96), Theme::Icons::ArrowBack);
    // Starts at 208 and takes the rest of the canvas: the top offset and the height use the same
    // 208 and must change together.
    Scroll scroll =
        VerticalScroll(root, "Entry", 208, CanvasHeight - 208, {48, 48, 0, 96}, Theme::Space::Step4);
    GameObject& header = scroll.Content->CreateChild("Header");
    header.AddComponent<Platform::RectTransform>();
    Platform::Text& headerText = Label(header, {}, Theme::Type::Title);
    // Header and answer can have any length, so both wrap and the page scrolls, unlike the cards,
    // where the header keeps to one line.
    headerText.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    GameObject& content = scroll.Content->CreateChild("Content");
    content.AddComponent<Platform::RectTransform>();
    Platform::Text& contentText = Label(content, {}, Theme::Type::Body, Theme::Colors::TextSecondary);
    contentText.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    auto& view = root.AddComponent<FAQContentView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    // The header comes before the content; both are text pointers, so a swap would compile and
    // show them exchanged.
    view.Setup(&back, &headerText, &contentText);
}

} // namespace Companion

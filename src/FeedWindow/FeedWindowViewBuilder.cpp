/*
 * Builds the object trees of the feed window and of a single card in code. Build stacks the
 * heading, the filter bar, the card container and the failed page in one column, then hands the
 * pieces the view must reach to FeedWindowView. BuildCard does the same for a card and passes its
 * parts to FeedItem. The layout groups control their children's sizes, so the preferred sizes set
 * through Sized decide how much room a child gets. Register offers only the window to the
 * catalogue; BuildCard is called separately.
 */
#include "FeedWindow/FeedWindowViewBuilder.h"

#include "FeedWindow/FeedItem.h"
#include "FeedWindow/FeedWindowView.h"
#include "FeedWindow/LoadingPulse.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Theme.h"
#include "Platform/UI/Typography.h"
#include "Platform/UI/VerticalLayoutGroup.h"

#include <array>

namespace Companion {

namespace {

namespace Theme = Platform::Theme;
using Platform::GameObject;
using Platform::RectTransform;

// Fills the parent: the anchors sit on its opposite corners and the size adds nothing to them. It
// adds the RectTransform itself, so callers do not add one first.
RectTransform& Stretch(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    // A new rect keeps the parent's pivot as its local position.
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// The parent's layout group reads these sizes; a height of -1 sets none and leaves it to the
// content.
Platform::LayoutElement& Sized(GameObject& object, float width, float height) {
    auto& element = object.AddComponent<Platform::LayoutElement>();
    element.SetPreferredWidth(width);
    element.SetPreferredHeight(height);
    return element;
}

// Children get their preferred sizes and no share of the space left over, because control is on
// and forced expansion is off. The padding is given as left, right, top, bottom.
template <class Group>
Group& Arrange(GameObject& object, Platform::RectOffset padding, float spacing,
               Platform::TextAnchor alignment) {
    auto& group = object.AddComponent<Group>();
    group.SetPadding(padding);
    group.SetSpacing(spacing);
    group.SetChildAlignment(alignment);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    return group;
}

// A text line of the card; without a height it is as high as its lines.
Platform::Text& Line(GameObject& parent, const char* name, const Theme::TextStyle& style,
                     Platform::Color color, float width, float height = -1) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>().SetSizeDelta({width, static_cast<float>(style.LineHeight)});
    Sized(object, width, height);
    Platform::Text& text = Theme::AddText(object, "", style, color);
    text.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    text.SetAlignment(Platform::TextAnchor::UpperLeft);
    // The text does not catch presses, so those on a card's text reach the card's own button.
    text.SetRaycastTarget(false);
    return text;
}

// The button goes into the view's navigation items and the look into its chips, both under the
// same kind.
struct ChipParts {
    Platform::Button* Button;
    FeedWindowView::Chip Look;
};

// A chip starts in the unselected colours that SetSelected also uses; the chosen one is marked
// once the presenter calls it. Its height of 72 equals the bar's.
ChipParts FilterChip(GameObject& bar, const char* label, float width) {
    GameObject& chip = bar.CreateChild(std::string("Chip") + label);
    chip.AddComponent<RectTransform>();
    Sized(chip, width, 72);
    auto& fill = chip.AddComponent<Platform::RoundedImage>();
    fill.SetColor(Theme::Colors::Surface);
    fill.SetRadius(Theme::Radius::Pill);
    auto& button = chip.AddComponent<Platform::Button>();
    GameObject& labelObject = chip.CreateChild("Label");
    Stretch(labelObject);
    Platform::Text& text =
        Theme::AddText(labelObject, label, Theme::Type::Caption, Theme::Colors::TextSecondary);
    text.SetAlignment(Platform::TextAnchor::MiddleCenter);
    // A label that caught presses would cover the chip's button, as it fills the whole chip.
    text.SetRaycastTarget(false);
    return {&button, {Platform::Ref<Platform::Graphic>(&fill), Platform::Ref<Platform::Graphic>(&text)}};
}

} // namespace

void FeedWindowViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<FeedWindowView>(Build);
}

void FeedWindowViewBuilder::BuildCard(GameObject& card) {
    card.SetName("FeedItem");
    card.AddComponent<RectTransform>();
    auto& background = card.AddComponent<Platform::RoundedImage>();
    background.SetColor(Theme::Colors::Surface);
    background.SetRadius(Theme::Radius::Card);
    auto& button = card.AddComponent<Platform::Button>();
    // Centres the picture in the card: (984 - 920) / 2 = 32 on the left and right, and the same
    // above it. Changing either width moves the padding along.
    const int padding = static_cast<int>((CardWidth - PictureWidth) / 2);
    Arrange<Platform::VerticalLayoutGroup>(card,
                                           {padding, padding, padding, static_cast<int>(Theme::Space::Step4)},
                                           Theme::Space::Step2, Platform::TextAnchor::UpperLeft);
    // Only the width is fixed; the height follows from the column, so a card grows with its title
    // and description.
    card.AddComponent<Platform::LayoutElement>().SetPreferredWidth(CardWidth);

    GameObject& picture = card.CreateChild("Picture");
    picture.AddComponent<RectTransform>().SetSizeDelta({PictureWidth, PictureHeight});
    Sized(picture, PictureWidth, PictureHeight);
    // The placeholder, the failed look and the image all fill the same picture area, so which one
    // is seen depends on their activity and opacity.
    GameObject& placeholder = picture.CreateChild("LoadingAnimation");
    Stretch(placeholder);
    auto& placeholderImage = placeholder.AddComponent<Platform::RoundedImage>();
    placeholderImage.SetColor(Theme::Colors::RaisedSurface);
    placeholderImage.SetRadius(Theme::Radius::Button);
    placeholderImage.SetRaycastTarget(false);
    auto& pulse = placeholder.AddComponent<LoadingPulse>();
    // The pulse needs its target before it can change anything, and it stays still until Play is
    // called.
    pulse.SetTarget(&placeholderImage);
    GameObject& failed = picture.CreateChild("FailedPicture");
    Stretch(failed);
    auto& failedFill = failed.AddComponent<Platform::RoundedImage>();
    failedFill.SetColor(Theme::Colors::RaisedSurface);
    failedFill.SetRadius(Theme::Radius::Button);
    failedFill.SetRaycastTarget(false);
    GameObject& failedIcon = failed.CreateChild("Icon");
    Stretch(failedIcon);
    Theme::AddIcon(failedIcon, Theme::Icons::Image, 96, Theme::Colors::TextDisabled);
    // Hidden from the start, since no load has failed yet.
    failed.SetActive(false);
    GameObject& imageObject = picture.CreateChild("Image");
    Stretch(imageObject);
    auto& image = imageObject.AddComponent<Platform::RoundedImage>();
    // Fully transparent while there is no picture, so that the empty image does not cover the
    // placeholder.
    image.SetColor({0, 0, 0, 0});
    image.SetRadius(Theme::Radius::Button);
    image.SetRaycastTarget(false);

    Platform::Text& date = Line(card, "Date", Theme::Type::Caption, Theme::Colors::TextSecondary,
                                PictureWidth, static_cast<float>(Theme::Type::Caption.LineHeight));
    // The title and the description take the lines they need, two and three at most.
    Platform::Text& header = Line(card, "Header", Theme::Type::Heading, Theme::Colors::Text, PictureWidth);
    Platform::Text& content =
        Line(card, "Content", Theme::Type::Body, Theme::Colors::TextSecondary, PictureWidth);
    // Comes last because it needs every part above, in the order Parts declares them. There is no
    // aspect ratio fitter, as the picture's size is fixed, and the line limits left out keep their
    // defaults of 2 and 3.
    card.AddComponent<FeedItem>().Setup(
        {&image, &pulse, failed.GetComponent<RectTransform>(), &date, &header, &content, nullptr, &button});
}

void FeedWindowViewBuilder::Build(GameObject& root) {
    root.SetName("FeedWindowView");
    root.AddComponent<RectTransform>();
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    root.AddComponent<Platform::Image>().SetColor(Theme::Colors::Background);
    // The bottom padding adds the dock's height to the usual step, so the column ends that much
    // higher above the root's lower edge.
    Arrange<Platform::VerticalLayoutGroup>(root,
                                           {static_cast<int>(Theme::Space::Margin),
                                            static_cast<int>(Theme::Space::Margin),
                                            static_cast<int>(Theme::Space::Step3),
                                            static_cast<int>(Theme::Space::DockHeight + Theme::Space::Step3)},
                                           Theme::Space::Step3, Platform::TextAnchor::UpperLeft);

    GameObject& heading = root.CreateChild("Heading");
    heading.AddComponent<RectTransform>();
    Sized(heading, CardWidth, static_cast<float>(Theme::Type::Title.LineHeight));
    Theme::AddText(heading, "News", Theme::Type::Title).SetRaycastTarget(false);

    GameObject& bar = root.CreateChild("NavigationItems");
    bar.AddComponent<RectTransform>();
    Sized(bar, CardWidth, 72);
    Arrange<Platform::HorizontalLayoutGroup>(bar, {}, Theme::Space::Step2, Platform::TextAnchor::MiddleLeft);
    NavigationItems items;
    std::unordered_map<EFeedItemType, FeedWindowView::Chip> chips;
    struct Kind {
        EFeedItemType Type;
        const char* Label;
        float Width;
    };
    // The order here is the order on the bar. UpdateNavBar ignores a kind without a button, so a
    // new kind needs an entry here to be offered as a filter. The widths add up to 128 + 160 + 200
    // + 160 = 648, which leaves 336 of the bar's 984 for the three gaps.
    constexpr std::array<Kind, 4> Kinds{
        Kind{EFeedItemType::All, "All", 128}, Kind{EFeedItemType::News, "News", 160},
        Kind{EFeedItemType::Bonus, "Bonuses", 200}, Kind{EFeedItemType::None, "Other", 160}};
    for (const Kind& kind : Kinds) {
        ChipParts chip = FilterChip(bar, kind.Label, kind.Width);
        items.emplace(kind.Type, Platform::Ref<Platform::Button>(chip.Button));
        chips.emplace(kind.Type, chip.Look);
        // Kind chips wait hidden until UpdateNavBar has registered enough kinds; All stays active.
        if (kind.Type != EFeedItemType::All) {
            chip.Button->GetGameObject().SetActive(false);
        }
    }

    // Starts empty: the presenter has its cards created under this object, which it reaches
    // through ContentRoot.
    GameObject& contentObject = root.CreateChild("Content");
    auto& content = contentObject.AddComponent<RectTransform>();
    Arrange<Platform::VerticalLayoutGroup>(contentObject, {}, Theme::Space::CardGap,
                                           Platform::TextAnchor::UpperLeft);

    // Under the cards while the next page could not be loaded.
    GameObject& failed = root.CreateChild("FailedPage");
    failed.AddComponent<RectTransform>();
    // No height is set, so the page takes what its message and button need.
    Sized(failed, CardWidth, -1);
    Arrange<Platform::VerticalLayoutGroup>(failed, {0, 0, static_cast<int>(Theme::Space::Step3), 0},
                                           Theme::Space::Step1, Platform::TextAnchor::UpperCenter);
    Platform::Text& message =
        Line(failed, "Message", Theme::Type::Body, Theme::Colors::TextSecondary, CardWidth);
    // Line creates an empty text aligned to the left, so the words and the centring are set
    // afterwards.
    message.SetText("Couldn't load more news");
    message.SetAlignment(Platform::TextAnchor::UpperCenter);
    GameObject& retry = failed.CreateChild("RetryButton");
    retry.AddComponent<RectTransform>();
    Sized(retry, 320, Theme::Size::FieldHeight);
    // The button shows nothing but its label; the transparent image gives it an area to press
    // across its full size.
    retry.AddComponent<Platform::Image>().SetColor({0, 0, 0, 0});
    auto& retryButton = retry.AddComponent<Platform::Button>();
    GameObject& retryLabel = retry.CreateChild("Label");
    Stretch(retryLabel);
    Platform::Text& retryText =
        Theme::AddText(retryLabel, "Try again", Theme::Type::Button, Theme::Colors::Accent);
    retryText.SetAlignment(Platform::TextAnchor::MiddleCenter);
    retryText.SetRaycastTarget(false);
    // Hidden until a load fails; SetFailedPage below applies the view's initial state, which is
    // also hidden.
    failed.SetActive(false);

    auto& view = root.AddComponent<FeedWindowView>();
    view.SetAnimationCanvasGroup(&group);
    view.SetContentRoot(&content);
    view.SetFailedPage(&failed, &retryButton);
    // The maps are moved into the view and must not be used here afterwards.
    view.SetNavigationItems(std::move(items), std::move(chips));
}

} // namespace Companion

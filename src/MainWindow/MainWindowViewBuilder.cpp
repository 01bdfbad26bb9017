/*
 * Builds the home window in code: Build fills the given root with the header, greetings zone,
 * pager, page dots and arrow, then hands pointers to them to MainWindowView. Positions are fixed
 * numbers on a canvas 1080 wide, with y counted down from the parent's top. The order of building
 * follows the links between parts: cards come before the pager view that lists them, the pager
 * view before the dots that follow it, and the zone view before the window view and the scope that
 * use it.
 */
#include "MainWindow/MainWindowViewBuilder.h"

#include "Common/CounterCircle/Circle.h"
#include "MainWindow/FeaturesScroll/FeaturesCounterCircles.h"
#include "MainWindow/FeaturesScroll/FeaturesScrollView.h"
#include "MainWindow/GreetingsZone/GreetingsZoneView.h"
#include "MainWindow/GreetingsZone/MainWindowScope.h"
#include "MainWindow/MainWindowView.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"
#include "Platform/UI/Typography.h"

#include <array>

namespace Companion {

namespace {

namespace Theme = Platform::Theme;
using Platform::GameObject;
using Platform::RectTransform;

// Sets the width of the full-width rows and the right edge the FAQ button is measured from.
constexpr float CanvasWidth = 1080;

// A rectangle placed from the parent's top-left corner (y downwards).
RectTransform& Place(GameObject& object, float x, float y, float width, float height) {
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors sit on one point, which makes the size delta the plain width and height instead
    // of a difference from the parent.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    // The anchored y axis points up, so a y of 96 below the top becomes -96.
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({width, height});
    return rect;
}

// A rectangle centred horizontally, `y` below the parent's top.
RectTransform& PlaceCentred(GameObject& object, float y, float width, float height) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.5F, 1});
    rect.SetAnchorMax({0.5F, 1});
    // Anchor and pivot share the middle, so 984 wide in a 1080 parent leaves 48 on each side.
    rect.SetPivot({0.5F, 1});
    rect.SetAnchoredPosition({0, -y});
    rect.SetSizeDelta({width, height});
    return rect;
}

// A new rect keeps its object's local position, the parent's pivot; a
// stretched one must sit on the parent's centre whatever its pivot.
RectTransform& Stretch(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, the size delta is the difference from the parent's
    // size; zero fills it exactly.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// Adds only the image; the callers here give the object its rectangle first.
Platform::RoundedImage& Rounded(GameObject& object, Platform::Color color, float radius) {
    auto& image = object.AddComponent<Platform::RoundedImage>();
    image.SetColor(color);
    image.SetRadius(radius);
    return image;
}

Platform::Text& Label(GameObject& parent, const char* name, std::string text, const Theme::TextStyle& style,
                      Platform::Color color, Platform::TextAnchor alignment) {
    GameObject& object = parent.CreateChild(name);
    Stretch(object);
    Platform::Text& label = Theme::AddText(object, std::move(text), style, color);
    label.SetAlignment(alignment);
    // Text lets presses through, so a label over a button does not take its clicks.
    label.SetRaycastTarget(false);
    return label;
}

// One card of the pager: a heading over a few gold shapes that drift.
FeatureItemView& FeatureCard(GameObject& content, EFeatureType feature, const char* title,
                             const char* caption) {
    GameObject& card = content.CreateChild(std::string("Feature") + title);
    // No position is set here: the pager's row places the card, using the preferred sizes below.
    card.AddComponent<RectTransform>();
    auto& layout = card.AddComponent<Platform::LayoutElement>();
    // Leaves 216 of the 1080 canvas for the margin, the gap and the edge of the next card.
    layout.SetPreferredWidth(864);
    layout.SetPreferredHeight(480);
    Rounded(card, Theme::Colors::Surface, Theme::Radius::Card);
    // Sits on the same object as the surface image, which catches the presses. The shapes and
    // texts on top turn raycasts off for that reason.
    auto& button = card.AddComponent<Platform::Button>();
    static_cast<void>(button);

    // The drifting shapes, in the card's right half.
    std::vector<Platform::RectTransform*> shapes;
    struct Shape {
        float X, Y, Size, Alpha;
        bool Circle;
    };
    // Each shape starts right of the card's middle at 432 and ends inside its 864 by 480: the
    // first spans 560 to 760 across and 80 to 280 down.
    constexpr std::array<Shape, 3> Shapes{Shape{560, 80, 200, 0.9F, false}, Shape{700, 250, 120, 0.55F, true},
                                          Shape{520, 300, 90, 0.35F, true}};
    for (const Shape& shape : Shapes) {
        GameObject& object = card.CreateChild("Shape");
        RectTransform& rect = Place(object, shape.X, shape.Y, shape.Size, shape.Size);
        object.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
        Rounded(object, Theme::WithAlpha(Theme::Colors::Accent, shape.Alpha),
                shape.Circle ? Theme::Radius::Pill : Theme::Radius::Card)
            .SetRaycastTarget(false);
        // Only the square is turned, as a turned circle looks the same. It turns about its
        // top-left corner, the pivot that Place sets.
        if (!shape.Circle) {
            rect.SetLocalEulerAngles({0, 0, 18});
        }
        shapes.push_back(&rect);
    }
    GameObject& heading = card.CreateChild("Title");
    // Covers 280 to 342 down the card; the caption runs from 352 to 432, which leaves 48 below it,
    // the same as the inset on the left.
    Place(heading, 48, 280, 560, 62);
    heading.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    Platform::Text& titleText = Theme::AddText(heading, title, Theme::Type::Title);
    titleText.SetRaycastTarget(false);
    GameObject& captionObject = card.CreateChild("Caption");
    Place(captionObject, 48, 352, 520, 80);
    captionObject.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    Platform::Text& captionText =
        Theme::AddText(captionObject, caption, Theme::Type::Body, Theme::Colors::TextSecondary);
    captionText.SetRaycastTarget(false);
    // Long captions break into a second line within the 520 width instead of running on past it.
    captionText.SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);

    auto& item = card.AddComponent<FeatureItemView>();
    // Comes once the list is complete; the move leaves shapes empty, so it must not be used after
    // this.
    item.Setup(feature, &button, std::move(shapes));
    return item;
}

} // namespace

void MainWindowViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<MainWindowView>(Build);
}

void MainWindowViewBuilder::Build(GameObject& root) {
    root.SetName("MainWindowView");
    Stretch(root);
    // Kept for the end of Build, where it becomes the group the window's fade works on.
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    root.AddComponent<Platform::Image>().SetColor(Theme::Colors::Background);
    // The feed follows right under the home's content.
    root.AddComponent<Platform::LayoutElement>().SetPreferredHeight(ContentHeight);

    // Header: the partner's round logo and text logo, the FAQ button.
    GameObject& logoObject = root.CreateChild("PartnerLogo");
    Place(logoObject, Theme::Space::Margin, 96, 96, 96);
    // Transparent until SetPartnerLogo brings a sprite and turns the image white, so no blank disc
    // shows meanwhile.
    Platform::RoundedImage& logo = Rounded(logoObject, {0, 0, 0, 0}, Theme::Radius::Pill);
    logo.SetPreserveAspect(true);
    logo.SetRaycastTarget(false);
    GameObject& textLogoObject = root.CreateChild("PartnerTextLogo");
    Place(textLogoObject, 168, 116, 420, 56);
    auto& textLogo = textLogoObject.AddComponent<Platform::Image>();
    textLogo.SetColor({0, 0, 0, 0});
    textLogo.SetPreserveAspect(true);
    textLogo.SetRaycastTarget(false);
    GameObject& faqObject = root.CreateChild("OpenFAQButton");
    // Worked back from the right edge: the button is 160 wide and ends one margin short of 1080.
    Place(faqObject, CanvasWidth - Theme::Space::Margin - 160, 96, 160, 96);
    auto& faqHit = faqObject.AddComponent<Platform::Image>();
    // Invisible, yet it still receives presses, so the whole 160 by 96 area works as the button
    // and not just the letters.
    faqHit.SetColor({0, 0, 0, 0});
    auto& faqButton = faqObject.AddComponent<Platform::Button>();
    Platform::Text& faqLabel = Label(faqObject, "Label", "FAQ", Theme::Type::Button, Theme::Colors::Accent,
                                     Platform::TextAnchor::MiddleRight);
    static_cast<void>(faqLabel);

    // Greetings zone: the hello and name lines over the play group.
    GameObject& zone = root.CreateChild("GreetingsZone");
    // Spans 240 to 560, which leaves 48 before the pager at 608. The rows below are placed from
    // the zone's own top.
    Place(zone, 0, 240, CanvasWidth, 320);
    GameObject& hello = zone.CreateChild("Hello");
    PlaceCentred(hello, 0, 984, 96);
    auto& helloGroup = hello.AddComponent<Platform::CanvasGroup>();
    // The hello, name and play groups start at alpha 0 and are handed to the zone view, so they
    // stay unseen until something raises them.
    helloGroup.SetAlpha(0);
    Label(hello, "Text", "Hello,", Theme::Type::Display, Theme::Colors::Text,
          Platform::TextAnchor::MiddleLeft);
    GameObject& account = zone.CreateChild("AccountName");
    RectTransform& accountRect = PlaceCentred(account, 96, 984, 96);
    // Tilts the line by 8 degrees about the middle of its top edge, where PlaceCentred puts the
    // pivot.
    accountRect.SetLocalEulerAngles({0, 0, -8});
    auto& accountGroup = account.AddComponent<Platform::CanvasGroup>();
    accountGroup.SetAlpha(0);
    // SetUsername fills the text later. The accent here is only the starting colour, as the label
    // is also in the view's accented list.
    Platform::Text& username = Label(account, "Username", "", Theme::Type::Display, Theme::Colors::Accent,
                                     Platform::TextAnchor::MiddleLeft);
    GameObject& play = zone.CreateChild("Play");
    // Starts at 160, inside the name row's 96 to 192, so the two overlap whenever both are
    // visible.
    PlaceCentred(play, 160, 984, Theme::Size::PrimaryButtonHeight);
    auto& playGroup = play.AddComponent<Platform::CanvasGroup>();
    playGroup.SetAlpha(0);
    GameObject& playButtonObject = play.CreateChild("OpenPartnerButton");
    Stretch(playButtonObject);
    // The fill is named because it is needed twice more: by the zone view, and in the accented
    // list that takes the partner's colour.
    Platform::RoundedImage& playFill = Rounded(playButtonObject, Theme::Colors::Accent, Theme::Radius::Pill);
    auto& playButton = playButtonObject.AddComponent<Platform::Button>();
    Label(playButtonObject, "Label", "Play", Theme::Type::Button, Theme::Colors::TextOnAccent,
          Platform::TextAnchor::MiddleCenter);
    auto& zoneView = zone.AddComponent<GreetingsZoneView>();
    zoneView.Setup({&playButton, &helloGroup, &accountGroup, &playGroup, &playFill}, {});

    // Features pager: cards of 864 with the next one peeking.
    GameObject& pager = root.CreateChild("FeaturesScrollView");
    // Spans 608 to 1088, with the height of 480 that the cards prefer; the dots follow 24 lower.
    RectTransform& pagerRect = Place(pager, 0, 608, CanvasWidth, 480);
    // An invisible hit area, so a drag that begins in the gap between two cards still reaches the
    // pager.
    auto& pagerHit = pager.AddComponent<Platform::Image>();
    pagerHit.SetColor({0, 0, 0, 0});
    // Clips the cards that lie beyond the pager's rectangle.
    pager.AddComponent<Platform::RectMask2D>();
    GameObject& contentObject = pager.CreateChild("Content");
    auto& content = contentObject.AddComponent<RectTransform>();
    // Tied to the pager's left edge over its full height. With the pivot on the left as well, the
    // content grows to the right as its width increases.
    content.SetAnchorMin({0, 0});
    content.SetAnchorMax({0, 1});
    content.SetPivot({0, 0.5F});
    // The zero width is only a start; the size fitter below sets the real one.
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    auto& row = contentObject.AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetPadding({static_cast<int>(Theme::Space::Margin), static_cast<int>(Theme::Space::Margin), 0, 0});
    row.SetSpacing(Theme::Space::CardGap);
    // The row sizes the cards itself, so their preferred width of 864 takes effect. Forced
    // widening stays off, or spare room would stretch them.
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(true);
    // Makes the content as wide as its row: three cards take 2592, plus two gaps and the margin at
    // either end. The scroll range follows from this width.
    contentObject.AddComponent<Platform::ContentSizeFitter>().SetHorizontalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = pager.AddComponent<Platform::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&pagerRect);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    // The content stops where a drag leaves it instead of gliding on.
    scroll.SetInertia(false);
    // A drag cannot pull the content past the first or the last card.
    scroll.SetMovementType(Platform::ScrollRect::MovementType::Clamped);
    // A braced list is evaluated from left to right, so the cards become children in this order.
    // Their place on screen therefore matches their index in the list.
    std::vector<FeatureItemView*> items{
        &FeatureCard(contentObject, EFeatureType::Promotion, "Promotions",
                     "This month's offers from your casino"),
        &FeatureCard(contentObject, EFeatureType::VR, "VR lounge", "Play at the tables in your headset"),
        &FeatureCard(contentObject, EFeatureType::Hot, "Hot games", "What players enjoy right now"),
    };
    auto& featuresScroll = pager.AddComponent<FeaturesScrollView>();
    featuresScroll.SetScrollView(&scroll);
    featuresScroll.SetFeatureItems(items);

    // Page dots under the pager.
    GameObject& dots = root.CreateChild("FeaturesCounterCircles");
    // From 1112 down to the content height of 1160 there are 48 units, which hold the dots and the
    // space under them.
    Place(dots, 0, 1112, CanvasWidth, Theme::Size::PageDot);
    auto& dotsRow = dots.AddComponent<Platform::HorizontalLayoutGroup>();
    dotsRow.SetSpacing(Theme::Space::Step2);
    dotsRow.SetChildAlignment(Platform::TextAnchor::MiddleCenter);
    dotsRow.SetChildControlWidth(true);
    dotsRow.SetChildControlHeight(true);
    dotsRow.SetChildForceExpandWidth(false);
    dotsRow.SetChildForceExpandHeight(false);
    std::vector<Platform::Ref<Circle>> circles;
    // One dot for each card, so a card added to the list above gets its dot without a change here.
    for (std::size_t index = 0; index < items.size(); ++index) {
        GameObject& dot = dots.CreateChild("Dot");
        dot.AddComponent<RectTransform>();
        auto& layout = dot.AddComponent<Platform::LayoutElement>();
        layout.SetPreferredWidth(Theme::Size::PageDot);
        layout.SetPreferredHeight(Theme::Size::PageDot);
        // The first dot starts lit because the pager opens on the first card.
        Platform::RoundedImage& image = Rounded(
            dot, index == 0 ? Theme::Colors::Accent : Theme::Colors::TextDisabled, Theme::Radius::Pill);
        image.SetRaycastTarget(false);
        auto& circle = dot.AddComponent<Circle>();
        circle.SetCircleImage(&image);
        circle.SetSelfLayout(&layout);
        // Every dot gets the same pair of colours, the first included, so it can go dark like the
        // others when the page changes.
        circle.SetInitialColor(Theme::Colors::TextDisabled);
        circle.SetTargetColor(Theme::Colors::Accent);
        circles.emplace_back(&circle);
    }
    auto& counter = dots.AddComponent<FeaturesCounterCircles>();
    // The counter gets the pager view and the dots in card order, so dot 0 belongs to the first
    // card.
    counter.SetSnapScroll(&featuresScroll);
    counter.SetCounterCircles(std::move(circles));

    // The hint arrow at the pager's right edge: an accent drop whose chevron
    // shows while it is raised.
    GameObject& arrowObject = root.CreateChild("ArrowView");
    // Centred on 1008, 824: half of 48 is taken off each, so it spans 984 to 1032 across and 800
    // to 848 down.
    Place(arrowObject, 1008 - 24, 824 - 24, 48, 48);
    GameObject& arrowImageObject = arrowObject.CreateChild("Arrow");
    Stretch(arrowImageObject);
    Platform::RoundedImage& arrowImage =
        Rounded(arrowImageObject, Theme::Colors::Accent, Theme::Radius::Pill);
    arrowImage.SetRaycastTarget(false);
    // A child of the drop, so it moves along with it.
    GameObject& chevron = arrowImageObject.CreateChild("Chevron");
    // The icon points down; a quarter turn anticlockwise makes it point right, towards the next
    // card.
    Stretch(chevron).SetLocalEulerAngles({0, 0, 90});
    Theme::AddIcon(chevron, Theme::Icons::ExpandMore, 40, Theme::Colors::TextOnAccent);
    auto& arrow = arrowObject.AddComponent<ArrowView>();
    arrow.SetArrowImage(&arrowImage);
    arrow.SetArrowOpacity({0.0F, 1.0F});
    arrow.SetArrowOffset(16);
    arrow.SetArrowDelay(1.2F);
    arrow.SetArrowParameters({0.5F, Platform::Ease::InOutSine});

    auto& view = root.AddComponent<MainWindowView>();
    view.SetAnimationCanvasGroup(&group);
    // The values fill Parts by position. The two logos are both images, so swapping them would
    // still compile and show each in the other's place.
    view.Setup({&arrow,
                &featuresScroll,
                &faqButton,
                &zoneView,
                &logo,
                &textLogo,
                &username,
                {&username, &playFill}});
    root.AddComponent<MainWindowScope>().Setup(&zoneView);
}

} // namespace Companion

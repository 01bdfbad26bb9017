/*
 * Builds the bonuses tab, its cards and their description rows in code, and hands the pieces to
 * the components that run them. Build lays out the window from back to front, collects the objects
 * the view needs in Parts and adds BonusesView at the end. BuildCard does the same for one card
 * with BonusItemView, and BuildDescriptionRow makes a row for the card's opening part. Positions
 * are measured from the parent's top left corner, so the constants below and the offsets in the
 * methods depend on each other.
 */
#include "BonusesWindow/BonusesViewBuilder.h"

#include "BonusesWindow/BonusItem/BonusItemScope.h"
#include "BonusesWindow/BonusItem/BonusItemView.h"
#include "BonusesWindow/BonusesView.h"
#include "ContentLayout/ContentLayout.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/AspectRatioFitter.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Shadow.h"
#include "Platform/UI/Typography.h"
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Companion {

namespace Theme = Platform::Theme;
using namespace ContentLayout;
using Platform::GameObject;

namespace {

constexpr float BarTop = Theme::Space::SafeTop;
constexpr float BarHeight = 96;
constexpr float ListTop = BarTop + BarHeight + Theme::Space::Step2;
// Width between a card's side margins. The opening part, its rows and the right edge of the texts
// are all measured with it.
constexpr float Inner = BonusesViewBuilder::CardWidth - 2 * Theme::Space::Step4;
// The filter field from beside the emblem to the right margin.
constexpr float FilterLeft = 144;
constexpr float FilterWidth = ContentLayout::CanvasWidth - Theme::Space::Margin - FilterLeft;
// Wider than the card by 28 on each side, so the ellipse's narrow ends lie outside it.
constexpr float GlowWidth = BonusesViewBuilder::CardWidth + 56;
constexpr float GlowHeight = 600;

// Makes the children as wide as the parent but keeps their own heights, as height isn't
// force-expanded. Spare height goes to a child that asks for it through a flexible height, as the
// card list does.
Platform::VerticalLayoutGroup& Stack(GameObject& object, Platform::RectOffset padding, float spacing) {
    auto& stack = object.AddComponent<Platform::VerticalLayoutGroup>();
    stack.SetPadding(padding);
    stack.SetSpacing(spacing);
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandWidth(true);
    stack.SetChildForceExpandHeight(false);
    return stack;
}

// A child at the top of its parent's layout, `height` high.
GameObject& Slot(GameObject& parent, const char* name, float height) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<Platform::RectTransform>();
    // Leaves a LayoutElement on the object, which callers fetch to change the height later.
    Sized(object, height);
    return object;
}

// One option row; made by Instantiate so the drop-down can clone it.
void BuildOption(GameObject& row) {
    row.SetName("Option");
    row.AddComponent<Platform::RectTransform>();
    Sized(row, 96);
    Platform::RoundedImage& background = Rounded(row, Theme::Radius::Field, Theme::Colors::RaisedSurface);
    Platform::Text& label = Label(Place(row, "Caption", Theme::Space::Step4, 0, 600, 96), {},
                                  Theme::Type::Body, Theme::Colors::Text, Platform::TextAnchor::MiddleLeft);
    // The item tints the row's background by its state, so the background's first colour matches
    // the item's normal one.
    auto& item = row.AddComponent<DropDownItemView>();
    item.SetCaptionText(&label);
    item.SetColorGraphics(&background);
    item.SetColors(Theme::Colors::RaisedSurface, Theme::Colors::Hairline, Theme::Colors::Hairline,
                   Theme::Colors::AccentPressed);
}

// Relies on BuildOption leaving a Text below the row and a DropDownItemView on it; both are
// dereferenced unchecked.
DropDownItemView& Option(GameObject& parent, const char* caption) {
    GameObject& row = Platform::Instantiate(BuildOption, parent);
    row.GetComponentInChildren<Platform::Text>()->SetText(caption);
    return *row.GetComponent<DropDownItemView>();
}

DropDown& Filter(GameObject& subheader, GameObject& overlay) {
    // The 52 here is repeated in MenuTop, because the menu lives in the overlay and not under this
    // field. Move both together.
    GameObject& field = Place(subheader, "Filter", FilterLeft, 52, FilterWidth, Theme::Size::FieldHeight);
    Rounded(field, Theme::Radius::Field, Theme::Colors::Surface);
    Platform::Text& caption =
        Label(Place(field, "Caption", Theme::Space::Step4, 0, 640, Theme::Size::FieldHeight), "All",
              Theme::Type::Body, Theme::Colors::Text, Platform::TextAnchor::MiddleLeft);
    Theme::AddIcon(Place(field, "Chevron", FilterWidth - 96, 0, 96, Theme::Size::FieldHeight),
                   Theme::Icons::ExpandMore, Theme::Size::BarIcon, Theme::Colors::TextSecondary);

    // The options on a raised popup under the field, over the list.
    constexpr float MenuTop = ListTop + 52 + Theme::Size::FieldHeight + 8;
    // Right under the field, as wide.
    GameObject& menu = Place(overlay, "Menu", FilterLeft, MenuTop, FilterWidth, 10);
    auto& menuRect = *menu.GetComponent<Platform::RectTransform>();
    // With the pivot at the top centre the menu keeps its upper edge and grows downwards as rows
    // are added. The position then names that point, hence the half width added to x.
    menuRect.SetPivot({0.5F, 1});
    menuRect.SetAnchoredPosition({FilterLeft + FilterWidth / 2, -MenuTop});
    Rounded(menu, Theme::Radius::Card, Theme::Colors::RaisedSurface);
    // Lifts the popup off the cards under it.
    auto& lift = menu.AddComponent<Platform::Shadow>();
    lift.SetEffectDistance({0, -8});
    lift.SetEffectColor(Theme::Colors::Shadow);
    // Two visible rows make the menu 8 + 96 + 4 + 96 + 8 = 212 high.
    Stack(menu, {8, 8, 8, 8}, 4);
    menu.AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);
    DropDownItemView& all = Option(menu, "All");
    DropDownItemView& itemTemplate = Option(menu, "");
    // The template stays in the menu as a hidden row to copy from, so each copy must be activated,
    // which BonusesView::AddInDropdown does.
    itemTemplate.GetGameObject().SetActive(false);
    auto& collection = menu.AddComponent<DropDownItemsCollectionView>();
    collection.SetContainer(&menu);
    collection.SetTemplate(&itemTemplate);
    // Closed at the start, after its rows and collection are in place.
    menu.SetActive(false);

    auto& dropdown = field.AddComponent<DropDown>();
    dropdown.SetPlaceholder("All");
    dropdown.SetCaption(&caption);
    dropdown.SetMenu(&menu);
    dropdown.SetItemsCollectionView(&collection);
    // The "All" row is both the default choice and the fixed row that exists before the filter
    // names arrive.
    dropdown.SetDefaultItem(&all);
    dropdown.SetDefaultItems({Platform::Ref<DropDownItemView>(&all)});
    return dropdown;
}

} // namespace

// Ties Build to the BonusesView type, so the catalogue can make the window on request.
void BonusesViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<BonusesView>([](GameObject& root) { Build(root); });
}

void BonusesViewBuilder::Build(GameObject& root) {
    root.SetName("BonusesView");
    Stretch(root);
    // Takes the drags of the whole window.
    Rounded(root, 0, Theme::Colors::Background);
    // Fades the whole window; the sub-header gets a canvas group of its own further down, so that
    // dragging doesn't fade the rest.
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();
    BonusesView::Parts parts;
    // The same constant sizes the sub-header's slot below. If the two differed, the height would
    // jump on the first drag.
    parts.SubheaderMaxSize = SubheaderMaxSize;

    Label(Place(root, "Title", Theme::Space::Margin, BarTop + 17, 600, Theme::Type::Title.LineHeight),
          "Bonuses", Theme::Type::Title);
    parts.PlayButton = &SecondaryButton(
        Place(root, "Chat", CanvasWidth - Theme::Space::Margin - 200, BarTop, 200, BarHeight), "Chat");

    // Fills the space between the bar and the dock, so its height follows from both.
    GameObject& body = Row(root, "Body", ListTop, CanvasHeight - ListTop - Theme::Space::DockHeight, 0);
    Stack(body, {}, 0);
    GameObject& subheader = Slot(body, "Subheader", SubheaderMaxSize);
    // The view drives this element's preferred height between 0 and the maximum, and the stack
    // moves the list along with it.
    parts.SubheaderLayout = subheader.GetComponent<Platform::LayoutElement>();
    parts.SubheaderCanvasGroup = &subheader.AddComponent<Platform::CanvasGroup>();
    GameObject& emblem = Place(subheader, "Emblem", Theme::Space::Margin, 68, 64, 64);
    Rounded(emblem, Theme::Radius::Pill, Theme::Colors::Accent);
    Theme::AddIcon(emblem, Theme::Icons::CardGiftcard, 40, Theme::Colors::TextOnAccent);

    GameObject& list = body.CreateChild("Bonuses");
    list.AddComponent<Platform::RectTransform>();
    // The only flexible child of the body: it takes whatever height the sub-header gives up, so a
    // full collapse makes the list taller by SubheaderMaxSize.
    list.AddComponent<Platform::LayoutElement>().SetFlexibleHeight(1);
    GameObject& viewport = StretchedChild(list, "Viewport");
    // Clips the cards that are scrolled past the list's edges.
    viewport.AddComponent<Platform::RectMask2D>();
    GameObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<Platform::RectTransform>();
    // Anchored along the viewport's top edge with no extra width, so the content is as wide as the
    // viewport. With the pivot on top, new cards extend it downwards and the first stays in place.
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5F, 1});
    contentRect.SetSizeDelta({0, 0});
    Stack(content, {48, 48, 8, 48}, Theme::Space::CardGap);
    content.AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = list.AddComponent<ScrollWithoutRaycast>();
    scroll.SetViewport(viewport.GetComponent<Platform::RectTransform>());
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    parts.BonusesScrollView = &scroll;

    // Left active, unlike the no-bonuses look, so something shows until the first load has ended.
    // It shares its place with that look.
    GameObject& loading = Row(root, "Loading", 1000, 240);
    parts.LoadingParent = &loading;
    parts.LoadingAnimation = &Spinner(Row(loading, "Spinner", 0, 96, 0), "Ring", 96);
    Label(Row(loading, "Text", 128, 46, 0), "Loading bonuses", Theme::Type::Body,
          Theme::Colors::TextSecondary, Platform::TextAnchor::MiddleCenter);

    GameObject& none = Row(root, "NoBonuses", 1000, 240);
    Theme::AddIcon(Row(none, "Icon", 0, 96, 0), Theme::Icons::CardGiftcard, 96,
                   Theme::WithAlpha(Theme::Colors::Text, Theme::DisabledAlpha));
    Label(Row(none, "Text", 128, 50, 0), "No bonuses here", Theme::Type::Heading,
          Theme::Colors::TextSecondary, Platform::TextAnchor::MiddleCenter);
    // Hidden until the presenter reports an empty list through SetIsNoBonusesActive.
    none.SetActive(false);
    parts.NoBonusesView = &none;

    // Last, so the open menu lies over the list.
    GameObject& overlay = StretchedChild(root, "Overlay");
    parts.FilterDropdown = &Filter(subheader, overlay);

    // Added once the parts are complete. Setup reads the pointers out of the local struct, and the
    // objects themselves belong to the scene.
    auto& view = root.AddComponent<BonusesView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(parts);
}

// The two halves meet at Inner / 2, with the right text aligned to the row's end. The width
// matches the opening part that the rows are put into.
void BonusesViewBuilder::BuildDescriptionRow(GameObject& row) {
    row.SetName("BonusItemDescription");
    row.AddComponent<Platform::RectTransform>();
    Sized(row, DescriptionRowHeight);
    Platform::Text& left =
        Label(Place(row, "Left", 0, 0, Inner / 2, DescriptionRowHeight), {}, Theme::Type::Caption,
              Theme::Colors::TextSecondary, Platform::TextAnchor::MiddleLeft);
    Platform::Text& right = Label(Place(row, "Right", Inner / 2, 0, Inner / 2, DescriptionRowHeight), {},
                                  Theme::Type::Body, Theme::Colors::Text, Platform::TextAnchor::MiddleRight);
    row.AddComponent<BonusItemDescription>().Setup(&left, &right, {});
}

void BonusesViewBuilder::BuildCard(GameObject& card) {
    card.SetName("BonusItem");
    card.AddComponent<Platform::RectTransform>();
    auto& layout = card.AddComponent<Platform::LayoutElement>();
    // The card starts at its closed height. The list's stack reads this element, so a card that
    // changes it pushes the cards below.
    layout.SetMinHeight(CardClosedHeight);
    layout.SetPreferredHeight(CardClosedHeight);
    Rounded(card, Theme::Radius::Card, Theme::Colors::Surface);
    // Hides what lies outside the card. The opening part starts exactly at the closed height, so
    // it stays out of sight until the card grows.
    card.AddComponent<Platform::RectMask2D>();
    BonusItemView::Parts parts;
    parts.LayoutElement = &layout;
    parts.ClosedHeight = CardClosedHeight;
    parts.DefaultAccent = Theme::Colors::Accent;
    parts.TimerColor = Theme::Colors::Warning;
    parts.TimerDaysColor = Theme::Colors::TextSecondary;

    // The partner's light from above the card's top edge. Its ellipse fades
    // out before the card's rounded corners, which the card's rectangular
    // clip would otherwise show, also when it rises as the card opens.
    GameObject& glow =
        Place(card, "Radial", CardWidth / 2 - GlowWidth / 2, -GlowHeight / 2, GlowWidth, GlowHeight);
    glow.AddComponent<Platform::Image>().SetRaycastTarget(false);
    auto& radial = glow.AddComponent<Platform::RadialGradient>();
    Platform::Gradient gradient;
    const Platform::Color surface = Theme::Colors::Surface;
    // Runs from white to the card's own surface colour while the opacity drops from 0.34 through
    // 0.12 to 0, so the light ends without a visible rim.
    gradient.SetKeys({{{1, 1, 1}, 0}, {{surface.r, surface.g, surface.b}, 1}},
                     {{0.34F, 0}, {0.12F, 0.55F}, {0, 1}});
    radial.SetGradient(std::move(gradient));
    parts.RadialEffect = &radial;
    parts.RadialImage = glow.GetComponent<Platform::RectTransform>();

    // Inset by 40 at the top and bottom of the closed card. The image is kept for the rules row,
    // which lists it among its accent graphics.
    GameObject& bar = Place(card, "AccentBar", 0, 40, Theme::Size::PartnerBar, CardClosedHeight - 80);
    Platform::RoundedImage& barImage = Rounded(bar, Theme::Radius::Pill, Theme::Colors::Accent);
    barImage.SetRaycastTarget(false);

    // Ends at x = 32 + 112 = 144; the texts begin at 168, which leaves a gap of 24.
    GameObject& logo = Place(card, "Logo", 32, 32, 112, 112);
    Platform::RoundedImage& logoImage = Rounded(logo, Theme::Radius::Button, Theme::Colors::RaisedSurface);
    logoImage.SetPreserveAspect(true);
    logoImage.SetRaycastTarget(false);
    parts.LogoImage = &logoImage;
    // The text logo grows rightwards from the texts' left edge at its own proportions.
    GameObject& brand = Place(card, "BrandText", 168, 32, 180, 48);
    auto& brandRect = *brand.GetComponent<Platform::RectTransform>();
    brandRect.SetPivot({0, 0.5F});
    // The pivot is at the middle of the left edge, so y is the top offset of 32 plus half of the
    // 48 height.
    brandRect.SetAnchoredPosition({168, -32 - 24});
    auto& brandImage = brand.AddComponent<Platform::Image>();
    brandImage.SetRaycastTarget(false);
    parts.BrandTextImage = &brandImage;
    auto& brandAspect = brand.AddComponent<Platform::AspectRatioFitter>();
    // The height stays 48 and the width follows the picture: a 3:1 logo becomes 144 wide and ends
    // at x = 312. The 180 given above is a starting value.
    brandAspect.SetAspectMode(Platform::AspectRatioFitter::AspectMode::HeightControlsWidth);
    parts.BrandImageAspectRatio = &brandAspect;
    parts.Timer = &Label(Place(card, "Timer", CardWidth - 32 - 300, 36, 300, 40), {}, Theme::Type::Caption,
                         Theme::Colors::Warning, Platform::TextAnchor::MiddleRight);
    // Starting at 168 with a width of Inner - 136, the texts end at 32 + Inner, in line with the
    // opening part.
    parts.BonusValue = &Label(Place(card, "Value", 168, 88, Inner - 136, 50), {}, Theme::Type::Heading);
    parts.BonusType = &Label(Place(card, "Type", 168, 142, Inner - 136, 36), {}, Theme::Type::Caption,
                             Theme::Colors::TextSecondary);

    GameObject& field = Place(card, "Promocode", 32, 216, 760, 96);
    Platform::RoundedImage& fieldImage = Rounded(field, Theme::Radius::Field, Theme::Colors::RaisedSurface);
    auto& shadow = field.AddComponent<Platform::Shadow>();
    shadow.SetEffectDistance({0, -4});
    shadow.SetEffectColor(Theme::WithAlpha(Theme::Colors::Accent, 0.35F));
    // Handed over so that the card can recolour the shadow, which starts in the default accent.
    parts.PromoAccent = &shadow;
    parts.CopyPromocodeBackground = &fieldImage;
    GameObject& promoText = Place(field, "Code", Theme::Space::Step4, 0, 560, 96);
    parts.PromoTextCanvasGroup = &promoText.AddComponent<Platform::CanvasGroup>();
    parts.Promocode =
        &Label(promoText, {}, Theme::Type::Body, Theme::Colors::Text, Platform::TextAnchor::MiddleLeft);
    // Lies exactly over the code text. Each has its own canvas group, so one can fade out while
    // the other fades in; this one starts at alpha 0.
    GameObject& copied = Place(field, "Copied", Theme::Space::Step4, 0, 560, 96);
    parts.CopiedCanvasGroup = &copied.AddComponent<Platform::CanvasGroup>();
    parts.CopiedCanvasGroup->SetAlpha(0);
    Label(copied, "Copied", Theme::Type::Body, Theme::Colors::Good, Platform::TextAnchor::MiddleLeft);
    GameObject& copy = Place(field, "Copy", 760 - 96, 0, 96, 96);
    // Fully transparent, but it gives the button a surface to receive touches on.
    copy.AddComponent<Platform::Image>().SetColor(Theme::WithAlpha(Theme::Colors::Background, 0));
    parts.CopyButton = &copy.AddComponent<Platform::Button>();
    parts.CopyPromocodeIcon = &Theme::AddIcon(copy, Theme::Icons::ContentCopy, Theme::Size::BarIcon);
    parts.TargetPromocodeIcon = Theme::Icons::Check;
    parts.TouchColor = Theme::Colors::Hairline;
    parts.TargetBackgroundColor = Theme::WithAlpha(Theme::Colors::Good, 0.18F);

    // In line with the promocode field, which also spans y 216 to 312, and 32 short of the card's
    // right edge.
    GameObject& open = Place(card, "Open", CardWidth - 32 - 96, 216, 96, 96);
    Platform::RoundedImage& openBackground = Rounded(open, Theme::Radius::Pill, Theme::Colors::Accent);
    parts.OpenButtonAccentBackground = &openBackground;
    parts.OpenButton = &open.AddComponent<Platform::Button>();
    GameObject& arrow = StretchedChild(open, "Arrow");
    Theme::AddIcon(arrow, Theme::Icons::ExpandMore, Theme::Size::BarIcon, Theme::Colors::TextOnAccent);
    GameObject& closeIcon = StretchedChild(open, "CloseIcon");
    Theme::AddIcon(closeIcon, Theme::Icons::Close, Theme::Size::BarIcon, Theme::Colors::TextOnAccent);
    // The arrow and the cross fill the same circle, so one has to be off; a card starts closed and
    // shows the arrow.
    closeIcon.SetActive(false);
    open.AddComponent<OpenButton>().Setup(&arrow, &closeIcon, parts.OpenButton);

    // The part shown when the card opens.
    GameObject& additional = Place(card, "Additional", 32, CardClosedHeight, Inner, 10);
    // Grows downwards with its rows.
    auto& additionalRect = *additional.GetComponent<Platform::RectTransform>();
    additionalRect.SetPivot({0.5F, 1});
    // The pivot is the top centre, so x is the margin plus half the width. The top edge stays at
    // the closed card's bottom while the size fitter sets the height.
    additionalRect.SetAnchoredPosition({32 + Inner / 2, -CardClosedHeight});
    Stack(additional, {0, 0, 0, 32}, 8);
    additional.AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);
    parts.AdditionalContent = additional.GetComponent<Platform::RectTransform>();
    Slot(additional, "Hairline", Theme::Size::OutlineWidth)
        .AddComponent<Platform::Image>()
        .SetColor(Theme::Colors::Hairline);
    GameObject& rows = Slot(additional, "Descriptions", 0);
    rows.GetComponent<Platform::LayoutElement>()->SetMinHeight(0);
    // Slot fixed the height at 0. A preferred height of -1 withdraws that value, so the stack
    // inside decides: three description rows make it 3 * DescriptionRowHeight, and none leave it
    // at 0.
    rows.GetComponent<Platform::LayoutElement>()->SetPreferredHeight(-1);
    Stack(rows, {}, 0);
    parts.DescriptionsRootTransform = rows.GetComponent<Platform::RectTransform>();

    // Looks like a description row but ends in a button, so it is assembled here and not through
    // BuildDescriptionRow.
    GameObject& rulesRow = Slot(additional, "Rules", DescriptionRowHeight);
    Platform::Text& rulesLeft =
        Label(Place(rulesRow, "Left", 0, 0, Inner / 2, DescriptionRowHeight), "Bonus rules",
              Theme::Type::Caption, Theme::Colors::TextSecondary, Platform::TextAnchor::MiddleLeft);
    GameObject& rulesButton = Place(rulesRow, "Button", Inner - 200, 0, 200, DescriptionRowHeight);
    rulesButton.AddComponent<Platform::CanvasGroup>();
    rulesButton.AddComponent<Platform::Image>().SetColor(Theme::WithAlpha(Theme::Colors::Background, 0));
    parts.OpenRulesButton = &rulesButton.AddComponent<Platform::Button>();
    Platform::Text& rulesLabel = Label(StretchedChild(rulesButton, "Label"), "Rules", Theme::Type::Button,
                                       Theme::Colors::Accent, Platform::TextAnchor::MiddleRight);
    auto& rulesAccent = rulesRow.AddComponent<BonusItemDescription>();
    // There is no right-hand text, as the button takes that place, so null is passed. The accent
    // graphics are the bar at the card's edge and the button's label, which puts both under one
    // component.
    rulesAccent.Setup(&rulesLeft, nullptr, {&barImage, &rulesLabel});
    parts.RulesAccent = &rulesAccent;

    GameObject& activate = Slot(additional, "Activate", Theme::Size::PrimaryButtonHeight);
    activate.AddComponent<Platform::CanvasGroup>();
    Platform::Button& activateButton = PrimaryButton(activate, "Activate");
    parts.ActivateButton = &activateButton;
    // Read after PrimaryButton, which puts the rounded background on this same object.
    parts.ButtonAccentBackground = activate.GetComponent<Platform::RoundedImage>();

    // Added after all parts are gathered. The scope comes last, because it is given the finished
    // view.
    auto& view = card.AddComponent<BonusItemView>();
    view.Setup(parts);
    card.AddComponent<BonusItemScope>().SetView(&view);
}

} // namespace Companion

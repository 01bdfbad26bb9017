/*
 * Builds two object trees: Build makes the tab with its title and scrolling list, and BuildCard
 * makes one partner's card. The list's content object goes to the view as the parent of the cards,
 * and the card's pieces go to CasinoItem, which later gives them a partner's colour, logo and
 * address.
 */
#include "CasinoWindow/CasinoViewBuilder.h"

#include "CasinoWindow/CasinoItem.h"
#include "CasinoWindow/CasinoView.h"
#include "ContentLayout/ContentLayout.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Typography.h"

namespace Companion {

namespace Theme = Platform::Theme;
using namespace ContentLayout;
using Platform::GameObject;

namespace {

// The list fills the space between these two heights, 2168 - 224 = 1944 units.
constexpr float ListTop = 224;
constexpr float ListBottom = 2168;

} // namespace

void CasinoViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<CasinoView>([](GameObject& root) { Build(root); });
}

void CasinoViewBuilder::Build(GameObject& root) {
    root.SetName("CasinoView");
    Stretch(root);
    Rounded(root, 0, Theme::Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();
    Label(Row(root, "Title", Theme::Space::SafeTop + 16, Theme::Type::Title.LineHeight), "Casinos",
          Theme::Type::Title);
    Scroll scroll =
        VerticalScroll(root, "Cards", ListTop, ListBottom - ListTop, {48, 48, 0, 24}, Theme::Space::CardGap);
    auto& view = root.AddComponent<CasinoView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.SetContentRoot(scroll.Content->GetComponent<Platform::RectTransform>());
}

// The glow's first key, the bar and the play button get starting colours here, which
// SetAccentColor replaces. Heights follow CardHeight: at 400 the accent bar is 400 - 96 = 304
// tall, with 48 free above and below.
void CasinoViewBuilder::BuildCard(GameObject& card) {
    card.SetName("CasinoItem");
    card.AddComponent<Platform::RectTransform>();
    Sized(card, CardHeight);
    Rounded(card, Theme::Radius::Card, Theme::Colors::Surface);

    // White multiplied by the gradient: the accent at the centre fading to
    // the surface at the edge.
    GameObject& glow = StretchedChild(card, "Radial");
    Platform::RoundedImage& glowImage = Rounded(glow, Theme::Radius::Card, Platform::Colors::White);
    // The glow covers the whole card, so it must not catch touches itself.
    glowImage.SetRaycastTarget(false);
    auto& radial = glow.AddComponent<Platform::RadialGradient>();
    Platform::Gradient gradient;
    const Platform::Color surface = Theme::Colors::Surface;
    // The white key must stay first, since SetAccentColor overwrites the front key. Opacity rises
    // from 0.4 at the centre through 0.75 to 1 at the edge, where the colour equals the card's
    // fill.
    gradient.SetKeys({{{1, 1, 1}, 0}, {{surface.r, surface.g, surface.b}, 1}},
                     {{0.4F, 0}, {0.75F, 0.6F}, {1, 1}});
    radial.SetGradient(std::move(gradient));
    radial.SetCenter({0.5F, 0.62F});

    // The partner's accent as a bar on the card's left edge.
    Platform::RoundedImage& bar =
        Rounded(Place(card, "AccentBar", 0, 48, Theme::Size::PartnerBar, CardHeight - 96),
                Theme::Radius::Pill, Theme::Colors::Accent);
    bar.SetRaycastTarget(false);

    // Logo and play button are both centred on a card 984 wide: 192 + 600 + 192 and 312 + 360 +
    // 312.
    GameObject& logo = Place(card, "TextLogo", 192, 96, 600, 96);
    auto& logoImage = logo.AddComponent<Platform::Image>();
    logoImage.SetPreserveAspect(true);
    logoImage.SetRaycastTarget(false);

    GameObject& play = Place(card, "Play", 312, CardHeight - 96 - Theme::Space::Step4, 360, 96);
    // SetUrl looks for this group to dim the button when the card has no usable address.
    play.AddComponent<Platform::CanvasGroup>();
    Platform::Button& button = SecondaryButton(play, "Play");

    // The button's outline and label are looked up on the play object, so SecondaryButton has to
    // run before this.
    auto& item = card.AddComponent<CasinoItem>();
    // The partner's accent replaces the gold one on its card.
    item.Setup(
        &radial, &logoImage, &button,
        {&bar, play.GetComponent<Platform::RoundedImage>(), play.GetComponentInChildren<Platform::Text>()});
}

} // namespace Companion

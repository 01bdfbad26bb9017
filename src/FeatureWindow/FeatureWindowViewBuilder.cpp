/*
 * Builds the feature page's object tree in code: a video area, a masked scroll area below it with
 * one hidden page per row of the text table, and a back button. The pages go into a map by feature
 * type, which the view receives in Setup together with the display, scroll and button. From then
 * on the view's Open decides which page is active. The view is added last, because Setup needs
 * pointers to the finished parts.
 */
#include "FeatureWindow/FeatureWindowViewBuilder.h"

#include "ContentLayout/ContentLayout.h"
#include "FeatureWindow/FeatureWindowView.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/RawImage.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Typography.h"
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Companion {

namespace Theme = Platform::Theme;
using namespace ContentLayout;
using Platform::GameObject;

namespace {

// The video ends at 208 + 554 = 762, which leaves a gap of 48 before the pages at 810; the pages
// get 2304 - 810 = 1494 of height.
constexpr float VideoTop = 208;
constexpr float VideoHeight = 554;
constexpr float PagesTop = 810;
constexpr float PagesBottom = 2304;

struct PageText {
    EFeatureType Type;
    const char* Title;
    const char* Body;
    const char* CardTitle;
    const char* CardText;
};

// Types have to be unique: the map's emplace keeps the first entry of a type, so a second row
// would be built but could not be opened.
constexpr PageText Pages[] = {
    {EFeatureType::Promotion, "This month's promotion",
     "Play the featured tables in your headset this month and collect extra rewards on top of your usual "
     "bonuses. The video above shows what waits for you.",
     "How it works",
     "Every round you play at a featured table counts. Rewards arrive as promo codes in your Bonuses tab."},
    {EFeatureType::VR, "Casino in virtual reality",
     "Sit at a real table with real dealers without leaving home. Your headset puts you in the lounge; "
     "your phone keeps your bonuses and the chat at hand.",
     "What you need", "A supported headset signed in with your QR code. Everything else is on the platform."},
    {EFeatureType::Hot, "Hot right now",
     "The tables and games most players choose this week, picked by our partners. New ones appear every "
     "few days.",
     "Tip", "Open the Casinos tab to jump straight to a partner's site."},
};

GameObject& BuildPage(GameObject& viewport, const PageText& text) {
    GameObject& page = viewport.CreateChild("Page");
    auto& rect = page.AddComponent<Platform::RectTransform>();
    // Anchored to the viewport's top edge over its full width: with a size delta of 0 the width
    // equals the viewport's, and the top pivot makes the page grow downwards as the fitter sets
    // its height.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetSizeDelta({0, 0});
    auto& stack = page.AddComponent<Platform::VerticalLayoutGroup>();
    stack.SetPadding({48, 48, 0, 96});
    stack.SetSpacing(Theme::Space::Step3);
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandWidth(true);
    stack.SetChildForceExpandHeight(false);
    page.AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
        Platform::ContentSizeFitter::FitMode::PreferredSize);

    // Adds a wrapping text to the stack. The order of the calls is the order on the page, as the
    // layout group places children in sequence.
    const auto add = [&page](const char* name, const char* content, const Theme::TextStyle& style,
                             Platform::Color color) {
        GameObject& object = page.CreateChild(name);
        object.AddComponent<Platform::RectTransform>();
        Label(object, content, style, color).SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    };
    add("Title", text.Title, Theme::Type::Title, Theme::Colors::Text);
    add("Body", text.Body, Theme::Type::Body, Theme::Colors::TextSecondary);

    GameObject& card = page.CreateChild("Card");
    card.AddComponent<Platform::RectTransform>();
    Sized(card, 240);
    Rounded(card, Theme::Radius::Card, Theme::Colors::Surface);
    // Text width inside the card, worked out from the canvas width. It does not follow the stack's
    // side padding, so a change there has to be carried over here.
    const float inner = CanvasWidth - 2 * Theme::Space::Margin - 2 * Theme::Space::Step4;
    Label(Place(card, "Heading", Theme::Space::Step4, Theme::Space::Step4, inner, 50), text.CardTitle,
          Theme::Type::Heading, Theme::Colors::Accent);
    Label(Place(card, "Text", Theme::Space::Step4, 98, inner, 2 * Theme::Type::Body.LineHeight),
          text.CardText, Theme::Type::Body, Theme::Colors::TextSecondary)
        .SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    // Pages start hidden; Open activates the requested one.
    page.SetActive(false);
    return page;
}

} // namespace

void FeatureWindowViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<FeatureWindowView>([](GameObject& root) { Build(root); });
}

void FeatureWindowViewBuilder::Build(GameObject& root) {
    root.SetName("FeatureWindowView");
    Stretch(root);
    Rounded(root, 0, Theme::Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    GameObject& video = Row(root, "Video", VideoTop, VideoHeight);
    Rounded(video, Theme::Radius::Card, Theme::Colors::Surface);
    GameObject& picture = StretchedChild(video, "Picture");
    picture.AddComponent<Platform::RawImage>().SetRaycastTarget(false);
    auto& display = picture.AddComponent<VideoDisplay>();

    GameObject& pages = Row(root, "Pages", PagesTop, PagesBottom - PagesTop, 0);
    GameObject& viewport = StretchedChild(pages, "Viewport");
    viewport.AddComponent<Platform::RectMask2D>();
    // Fully transparent, but still a graphic that pointer input can hit, so a drag can start
    // between the texts.
    viewport.AddComponent<Platform::Image>().SetColor(Theme::WithAlpha(Theme::Colors::Background, 0));
    FeatureContent content;
    for (const PageText& text : Pages) {
        content.emplace(text.Type, Platform::Ref<GameObject>(&BuildPage(viewport, text)));
    }
    auto& scroll = pages.AddComponent<Platform::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<Platform::RectTransform>());
    scroll.SetHorizontal(false);

    Platform::Button& back = IconButton(
        Place(root, "Back", Theme::Space::Margin, Theme::Space::SafeTop, 96, 96), Theme::Icons::ArrowBack);
    auto& view = root.AddComponent<FeatureWindowView>();
    // The group sits on the root, so the fade acts on the whole window at once.
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(std::move(content), &display, &scroll, &back);
}

} // namespace Companion

/*
 * Builds the object tree of the news page and registers that step as the view asset for
 * NewsContentWindow. Build lays out a scrolling column with the picture and texts, then the
 * loading and failed layers and the back button, gathering pointers in a Parts value on the way.
 * The window component is added last and receives them through Setup, so a new part needs a field
 * there as well as an object here.
 */
#include "NewsWindow/NewsContentWindowBuilder.h"

#include "ContentLayout/ContentLayout.h"
#include "NewsWindow/NewsContentWindow.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Typography.h"

namespace Companion {

namespace Theme = Platform::Theme;
using namespace ContentLayout;
using Platform::GameObject;

void NewsContentWindowBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<NewsContentWindow>([](GameObject& root) { Build(root); });
}

void NewsContentWindowBuilder::Build(GameObject& root) {
    root.SetName("NewsContentWindow");
    Stretch(root);
    Rounded(root, 0, Theme::Colors::Background);
    // Sits on the root so that the window's animation covers the whole page; it is handed to the
    // view at the end.
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    NewsContentWindow::Parts parts;
    // The column starts below the back button: the safe area, the button's 96 and a gap. Changing
    // the button's size below means changing the 96 here.
    constexpr float Top = Theme::Space::SafeTop + 96 + Theme::Space::Step2;
    Scroll scroll = VerticalScroll(root, "Content", Top, ContentLayout::CanvasHeight - Top, {48, 48, 0, 96},
                                   Theme::Space::Step3);
    parts.Content = &scroll.View->GetGameObject();

    GameObject& picture = scroll.Content->CreateChild("Image");
    picture.AddComponent<Platform::RectTransform>();
    Sized(picture, 554);
    // The Surface colour is the placeholder until DataLoaded sets a picture and turns the image
    // white.
    Platform::RoundedImage& image = Rounded(picture, Theme::Radius::Card, Theme::Colors::Surface);
    // A picture of other proportions is fitted into the frame instead of being stretched.
    image.SetPreserveAspect(true);
    parts.Image = &image;
    parts.ImageLoadingAnimation = &Spinner(picture, "ImageLoading", 72);
    GameObject& missing = StretchedChild(picture, "ImageMissing");
    Theme::AddIcon(missing, Theme::Icons::Image, 96,
                   Theme::WithAlpha(Theme::Colors::Text, Theme::DisabledAlpha));
    // Starts hidden; ShowImageLoading shows it once a load has ended without a sprite.
    missing.SetActive(false);

    GameObject& date = scroll.Content->CreateChild("Date");
    date.AddComponent<Platform::RectTransform>();
    parts.DateText = &Label(date, {}, Theme::Type::Caption, Theme::Colors::TextSecondary);
    GameObject& title = scroll.Content->CreateChild("Title");
    title.AddComponent<Platform::RectTransform>();
    parts.Title = &Label(title, {}, Theme::Type::Title);
    parts.Title->SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    GameObject& text = scroll.Content->CreateChild("Description");
    text.AddComponent<Platform::RectTransform>();
    parts.Description = &Label(text, {}, Theme::Type::Body, Theme::Colors::TextSecondary);
    parts.Description->SetHorizontalOverflow(Platform::HorizontalWrapMode::Wrap);

    // A child of the root, not of the scroll view, because SetIsLoading deactivates the content
    // while this spinner must stay visible.
    GameObject& loading = StretchedChild(root, "Loading");
    parts.LoadingAnimation = &Spinner(loading, "Spinner", 96);
    parts.LoadingAnimation->GetGameObject().SetActive(false);

    // Also outside the content, which is hidden whenever the failed flag is set.
    GameObject& failed = Row(root, "Failed", 1040, 320);
    Theme::AddIcon(Place(failed, "Icon", 444, 0, 96, 96), Theme::Icons::Error, 96, Theme::Colors::Error);
    Label(Row(failed, "Message", 128, 62, 0), "Couldn't load this news", Theme::Type::Heading,
          Theme::Colors::Text, Platform::TextAnchor::MiddleCenter);
    Label(Row(failed, "Hint", 200, 46, 0), "Go back and try again later", Theme::Type::Body,
          Theme::Colors::TextSecondary, Platform::TextAnchor::MiddleCenter);
    failed.SetActive(false);
    parts.FailedView = &failed;

    // Kept on the root so the user can still leave while the page is loading or has failed.
    parts.BackButton = &IconButton(Place(root, "Back", Theme::Space::Margin, Theme::Space::SafeTop, 96, 96),
                                   Theme::Icons::ArrowBack);

    auto& view = root.AddComponent<NewsContentWindow>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    // Setup copies the pointers into the view's own Refs, so the local Parts may end with this
    // function.
    view.Setup(parts);
}

} // namespace Companion

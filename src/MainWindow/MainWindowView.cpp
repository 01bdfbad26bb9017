/*
 * Passes the presenter's values on to the scene parts given in Setup, and runs the window's show
 * and hide steps. Each part is held through a Ref and tested before use, so a window built without
 * one of them still works. Showing fades the window in before the pager starts; hiding stops the
 * pager before the fade out.
 */
#include "MainWindow/MainWindowView.h"

#include "Platform/Async/Forget.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Theme.h"

namespace Companion {

namespace {

// Stands in for the click stream of a missing button: it emits nothing, and subscribers need no
// null check.
Platform::Observable<Platform::Unit> Never() {
    return Platform::Observable<Platform::Unit>::Create(
        [](Platform::Observer<Platform::Unit>) { return Platform::Disposable(); });
}

void ShowSprite(Platform::Image* image, std::shared_ptr<Platform::Sprite> sprite) {
    if (image == nullptr) {
        return;
    }
    // Read before the move, which leaves the pointer null; read after it, a real sprite would
    // count as none.
    const bool shown = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    // White leaves the sprite's own colours unchanged. Without a sprite the image would draw a
    // plain rectangle, so it is made transparent.
    image->SetColor(shown ? Platform::Colors::White : Platform::Color{0, 0, 0, 0});
}

} // namespace

void MainWindowView::Setup(Parts parts) {
    _arrowView = parts.Arrow;
    _featuresScrollView = parts.FeaturesScroll;
    _openFAQButton = parts.OpenFAQButton;
    _greetingsZoneView = parts.GreetingsZone;
    _partnerLogo = parts.PartnerLogo;
    _partnerTextLogo = parts.PartnerTextLogo;
    _username = parts.Username;
    _accented.assign(parts.Accented.begin(), parts.Accented.end());
}

Platform::Observable<Platform::Unit> MainWindowView::OpenFAQObservable() const {
    return _openFAQButton ? _openFAQButton->OnClick() : Never();
}

std::vector<FeatureItemView*> MainWindowView::FeatureItems() const {
    return _featuresScrollView ? _featuresScrollView->FeatureItems() : std::vector<FeatureItemView*>{};
}

Platform::Task<> MainWindowView::StartGreetingsZoneAnimation(Platform::CancellationToken token) {
    if (!_greetingsZoneView) {
        // A finished task lets the presenter go straight on to showing the play group.
        return Platform::Task<>::CompletedTask();
    }
    return _greetingsZoneView->StartAnimationAsync(token);
}

void MainWindowView::ResetOpacity(bool isVisible) {
    if (_greetingsZoneView) {
        _greetingsZoneView->ResetOpacity(isVisible);
    }
}

void MainWindowView::SetPartnerURL(std::string url) {
    if (_greetingsZoneView) {
        _greetingsZoneView->SetPartnerUrl(std::move(url));
    }
}

void MainWindowView::SetPartnerLogo(std::shared_ptr<Platform::Sprite> sprite) {
    ShowSprite(_partnerLogo.Get(), std::move(sprite));
}

void MainWindowView::SetPartnerTextLogo(std::shared_ptr<Platform::Sprite> sprite) {
    ShowSprite(_partnerTextLogo.Get(), std::move(sprite));
}

void MainWindowView::SetUsername(const std::string& username) {
    if (_username) {
        _username->SetText(username);
    }
}

void MainWindowView::SetAccentColor(Platform::Color color) {
    // The model's empty partner has alpha 0, so the theme's accent stays until a real colour
    // arrives.
    const Platform::Color accent = color.a > 0 ? color : Platform::Theme::Colors::Accent;
    for (const Platform::Ref<Platform::Graphic>& graphic : _accented) {
        if (graphic) {
            // Only the hue changes: a graphic at alpha 0.5 stays at 0.5.
            graphic->SetColor(Platform::Theme::WithAlpha(accent, graphic->GetColor().a));
        }
    }
}

Platform::Task<> MainWindowView::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    if (_arrowView) {
        // Not awaited, so the arrow moves alongside the fade. It takes the destroy token because
        // it must outlast this call.
        Platform::Forget(_arrowView->AnimateArrow(GetCancellationTokenOnDestroy()));
    }
    Platform::Task<> fade = FadeWindowView::ShowInternalAsync(cancellationToken);
    co_await fade;
    if (_featuresScrollView) {
        _featuresScrollView->Show();
    }
}

Platform::Task<> MainWindowView::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    if (_featuresScrollView) {
        _featuresScrollView->Hide();
    }
    return FadeWindowView::HideInternalAsync(cancellationToken);
}

} // namespace Companion

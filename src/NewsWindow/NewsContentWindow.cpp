/*
 * Shows one news item: the texts are set at once, the picture is loaded afterwards, and two flags
 * decide whether the content is visible. Setup stores the scene parts and Construct the texture
 * provider; both must have run before DataLoaded. The page spinner follows SetIsLoading, while the
 * picture has its own spinner that DataLoaded switches through ShowImageLoading. ShowInternalAsync
 * records the picture's colour, and HideInternalAsync puts it back after the fade.
 */
#include "NewsWindow/NewsContentWindow.h"

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Net/Uri.h"
#include "TextureProvider/TextureProviderExtensions.h"
#include "Utils/Culture.h"

namespace Companion {

// Raw scene pointers become Refs, so later methods can test whether a part is still alive. The
// texts, the image and the back button are also dereferenced without a test, so the builder must
// supply them.
void NewsContentWindow::Setup(const Parts& parts) {
    _content = Platform::Ref<Platform::GameObject>(parts.Content);
    _loadingAnimation = Platform::Ref<Companion::LoadingAnimation>(parts.LoadingAnimation);
    _imageLoadingAnimation = Platform::Ref<Companion::LoadingAnimation>(parts.ImageLoadingAnimation);
    _failedView = Platform::Ref<Platform::GameObject>(parts.FailedView);
    _imageMissing = Platform::Ref<Platform::GameObject>(parts.ImageMissing);
    _dateText = Platform::Ref<Platform::Text>(parts.DateText);
    _title = Platform::Ref<Platform::Text>(parts.Title);
    _description = Platform::Ref<Platform::Text>(parts.Description);
    _image = Platform::Ref<Platform::Image>(parts.Image);
    _backButton = Platform::Ref<Platform::Button>(parts.BackButton);
    _dateFormat = parts.DateFormat;
}

void NewsContentWindow::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &NewsContentWindow::Construct);
}

void NewsContentWindow::Construct(std::shared_ptr<ITextureProvider> textureProvider) {
    _textureProvider = std::move(textureProvider);
}

Platform::Observable<Platform::Unit> NewsContentWindow::BackButtonPressed() const {
    return (*_backButton).OnClick();
}

void NewsContentWindow::SetIsLoading(bool value) {
    _isLoading = value;
    if (Platform::GameObject* content = _content.Get()) {
        // Both flags must be clear: after a failure, SetIsLoading(false) still leaves the content
        // hidden.
        content->SetActive(!_isLoading && !_isFailed);
    }
    if (Companion::LoadingAnimation* animation = _loadingAnimation.Get()) {
        animation->GetGameObject().SetActive(_isLoading);
    }
}

void NewsContentWindow::SetIsFailed(bool value) {
    _isFailed = value;
    if (Platform::GameObject* failed = _failedView.Get()) {
        failed->SetActive(_isFailed && !_isLoading);
    }
    // The content's visibility depends on _isFailed too, so it is worked out again here with the
    // loading flag unchanged.
    SetIsLoading(_isLoading);
}

void NewsContentWindow::SetTitle(const std::string& value) {
    (*_title).SetText(value);
}

void NewsContentWindow::SetText(const std::string& value) {
    (*_description).SetText(value);
}

void NewsContentWindow::SetDate(Platform::DateTime value) {
    (*_dateText).SetText(value.ToString(_dateFormat, CultureDateSeparator()));
}

void NewsContentWindow::ShowImageLoading(bool loading) {
    if (Companion::LoadingAnimation* animation = _imageLoadingAnimation.Get()) {
        animation->GetGameObject().SetActive(loading);
    }
    if (Platform::GameObject* missing = _imageMissing.Get()) {
        // The missing look depends on the sprite at this moment, so callers set or clear the
        // sprite before passing false.
        missing->SetActive(!loading && (*_image).GetSprite() == nullptr);
    }
}

Platform::Task<> NewsContentWindow::DataLoaded(NewsContentData data, Platform::CancellationToken token) {
    SetTitle(data.Title);
    SetText(data.Text);
    SetDate(data.CreatedAtDate());
    (*_image).SetSprite(nullptr);
    // The previous sprite has just been cleared, so ShowImageLoading(false) finds none and turns
    // the missing look on.
    if (data.SpriteUrl.empty()) {
        ShowImageLoading(false);
        co_return;
    }
    ShowImageLoading(true);
    std::shared_ptr<Platform::Sprite> sprite;
    // Holds whatever the load throws until the spinner is off and the picture area is settled; the
    // rethrow at the end then fails the task.
    std::exception_ptr failure;
    try {
        Platform::Uri address(data.SpriteUrl);
        // Throwing inside the try sends such an address down the same path as a failed load.
        if (!address.IsAbsolute()) {
            throw Platform::FormatException("The picture address is not absolute.");
        }
        Platform::Task<std::shared_ptr<Platform::Sprite>> loading =
            TextureProviderExtensions::LoadSpriteAsync(_textureProvider.get(), address, {}, token);
        sprite = co_await loading;
    } catch (...) {
        failure = std::current_exception();
    }
    // Asked for again after the await, since the image may have been destroyed while the picture
    // was loading.
    if (Platform::Image* image = _image.Get()) {
        image->SetSprite(sprite);
        // White replaces the placeholder colour only when there is a picture to draw; without a
        // sprite the colour stays as it was.
        if (sprite) {
            image->SetColor(Platform::Colors::White);
        }
        ShowImageLoading(false);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Platform::Task<> NewsContentWindow::ShowInternalAsync(Platform::CancellationToken cancellationToken) {
    // Both spinners run for as long as the page is shown; whether they are seen is decided
    // separately by SetActive.
    if (Companion::LoadingAnimation* animation = _loadingAnimation.Get()) {
        animation->Play();
    }
    if (Companion::LoadingAnimation* animation = _imageLoadingAnimation.Get()) {
        animation->Play();
    }
    // Read before the fade-in starts, so that hiding can undo the white set by DataLoaded.
    _initialImageColor = (*_image).GetColor();
    return FadeWindowView::ShowInternalAsync(cancellationToken);
}

Platform::Task<> NewsContentWindow::HideInternalAsync(Platform::CancellationToken cancellationToken) {
    if (Companion::LoadingAnimation* animation = _loadingAnimation.Get()) {
        animation->Stop();
    }
    if (Companion::LoadingAnimation* animation = _imageLoadingAnimation.Get()) {
        animation->Stop();
    }
    // The picture is reset only after the fade has ended; clearing it earlier would make it vanish
    // while the page is still visible.
    Platform::Task<> fading = FadeWindowView::HideInternalAsync(cancellationToken);
    co_await fading;
    if (Platform::Image* image = _image.Get()) {
        image->SetColor(_initialImageColor);
        image->SetSprite(nullptr);
    }
}

} // namespace Companion

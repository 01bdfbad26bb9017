/*
 * Fills a feed card with text, date and picture, and reports presses by entry id. Setup stores the
 * card's parts and Construct its services; InitializeAsync then writes the texts and waits for the
 * picture, with a loading animation meanwhile and a failure picture if the load fails. Presses are
 * listened to between OnEnable and OnDisable and are passed on once InitializeAsync has set the
 * id.
 */
#include "FeedWindow/FeedItem.h"

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Core/DateTime.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Net/Uri.h"
#include "Platform/Scene/GameObject.h"
#include "TextureProvider/TextureProviderExtensions.h"
#include "Utils/Culture.h"
#include "Utils/StringExtension.h"

namespace Companion {

namespace {

// Keeps the first `maxLines` lines the text breaks into at its width,
// ending the last kept one with an ellipsis.
void SetClamped(Platform::Text& text, const std::string& content, int maxLines) {
    // The whole text is set first, because BreakLines measures what the component holds. Without a
    // usable width or limit it stays unshortened.
    text.SetText(content);
    const float width = text.GetGameObject().GetComponent<Platform::RectTransform>()->GetRect().Width;
    if (width <= 0 || maxLines <= 0) {
        return;
    }
    const std::vector<std::string> lines = text.BreakLines(width);
    if (lines.size() <= static_cast<std::size_t>(maxLines)) {
        return;
    }
    std::string kept;
    for (int line = 0; line < maxLines; ++line) {
        kept += (line == 0 ? "" : " ") + lines[static_cast<std::size_t>(line)];
    }
    // Shorten until the ellipsis fits in the kept lines.
    for (std::string candidate = kept + "…"; !kept.empty(); candidate = kept + "…") {
        text.SetText(candidate);
        if (text.BreakLines(width).size() <= static_cast<std::size_t>(maxLines)) {
            return;
        }
        do {
            kept.pop_back();
        } while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80);
    }
}

} // namespace

// Any part may be missing; the methods test a part before using it.
void FeedItem::Setup(Parts parts) {
    _image = parts.Image;
    _loadingAnimation = parts.LoadingAnimation;
    _failedPicture = parts.FailedPicture;
    _dateText = parts.DateText;
    _headerText = parts.HeaderText;
    _contentText = parts.ContentText;
    _aspectRatioFitter = parts.AspectRatioFitter;
    _selfButton = parts.SelfButton;
    _headerMaxLines = parts.HeaderMaxLines;
    _contentMaxLines = parts.ContentMaxLines;
}

void FeedItem::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &FeedItem::Construct);
}

void FeedItem::Construct(std::shared_ptr<ITextureProvider> textureProvider, std::shared_ptr<ILogger> logger) {
    _textureProvider = std::move(textureProvider);
    _logger = std::move(logger);
}

Platform::Task<> FeedItem::InitializeAsync(Platform::CancellationToken token) {
    // The card can be destroyed during the wait below. This reference lives in the coroutine and
    // shows whether that happened; members may be touched after the wait only while it still
    // holds.
    const Platform::Ref<FeedItem> self(this);
    if (_failedPicture) {
        _failedPicture->GetGameObject().SetActive(false);
    }
    if (_loadingAnimation) {
        _loadingAnimation->GetGameObject().SetActive(true);
        _loadingAnimation->Play();
    }
    const Platform::DateTime createdAt = Platform::DateTime::ParseIso8601(_schema.CreatedAt.value_or(""));
    _type = StringExtension::ToEFeedItemType(_schema.Type);
    _id = _schema.Id;
    // Set before the picture is loaded, so a card can be pressed while loading and after a failed
    // picture.
    _identified = true;

    if (_headerText) {
        SetClamped(*_headerText, _schema.Title.value_or(""), _headerMaxLines);
    }
    if (_contentText) {
        SetClamped(*_contentText, _schema.Description.value_or(""), _contentMaxLines);
    }
    if (_dateText) {
        _dateText->SetText(createdAt.ToString(_dateFormat, CultureDateSeparator()));
    }

    std::exception_ptr failure;
    try {
        // Thrown inside the try, so a missing address ends in the same failure display as a failed
        // load.
        if (!_schema.ImageUrl || _schema.ImageUrl->empty()) {
            throw Platform::ArgumentNullException("ImageUrl");
        }
        const Platform::Uri address(*_schema.ImageUrl);
        if (!address.IsAbsolute()) {
            throw Platform::FormatException("Invalid URI: The format of the URI could not be determined.");
        }
        Platform::Task<std::shared_ptr<Platform::Sprite>> load =
            TextureProviderExtensions::LoadSpriteAsync(_textureProvider.get(), address, {}, token);
        std::shared_ptr<Platform::Sprite> sprite = co_await load;
        if (self) {
            SetImage(std::move(sprite));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation is not shown as a failure: the animation is left as it is, and the exception
    // still goes on to the caller.
    if (failure && self && !Platform::Detail::IsCanceledException(failure)) {
        StopLoading();
        if (_failedPicture) {
            _failedPicture->GetGameObject().SetActive(true);
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void FeedItem::SetImage(std::shared_ptr<Platform::Sprite> sprite) {
    // Read before the sprite is moved below. A 1600 by 900 sprite gives about 1.78; a height of 0
    // leaves the ratio alone, as it cannot be divided by.
    if (sprite && _aspectRatioFitter && sprite->GetRect().Height > 0) {
        _aspectRatioFitter->SetAspectRatio(sprite->GetRect().Width / sprite->GetRect().Height);
    }
    if (_image) {
        _image->SetSprite(std::move(sprite));
        _image->SetColor(Platform::Colors::White);
    }
    StopLoading();
}

void FeedItem::StopLoading() {
    if (_loadingAnimation) {
        _loadingAnimation->Stop();
        _loadingAnimation->GetGameObject().SetActive(false);
    }
}

void FeedItem::OnEnable() {
    if (!_selfButton) {
        return;
    }
    // Made anew at each enabling; OnDisable drops it, so a disabled card does not react and
    // enabling it again does not double the presses.
    _disposable = _selfButton->OnClick().Subscribe([this](Platform::Unit) {
        if (_identified) {
            _onFeedButtonPressed.OnNext(_id);
        }
    });
}

void FeedItem::OnDisable() {
    _disposable.Dispose();
}

// Ends the press stream too, which disabling keeps open for the next enabling.
void FeedItem::OnDestroy() {
    _disposable.Dispose();
    _onFeedButtonPressed.Dispose();
}

} // namespace Companion

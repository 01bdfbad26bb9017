/*
 * Loads the partner's data and decides how the play group comes into sight.
 * StartGreetingsZoneAnimations hides the group, waits for LoadPartnerData to fill the reactive
 * properties, then sends the start event or, with nobody listening, shows the group at once. A
 * logo that has no address or fails to load becomes a null sprite and does not hold back the other
 * data.
 */
#include "MainWindow/MainWindow.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Net/Uri.h"
#include "Services/PartnersService/HtmlColor.h"
#include "TextureProvider/TextureProviderExtensions.h"

namespace Companion {

MainWindow::MainWindow(std::shared_ptr<Client> client, std::shared_ptr<ITextureProvider> textureProvider,
                       std::shared_ptr<ILogger> logger)
    : _client(std::move(client)), _textureProvider(std::move(textureProvider)), _logger(std::move(logger)) {
    Platform::ThrowIfNull(_client, "client");
    Platform::ThrowIfNull(_textureProvider, "textureProvider");
    Platform::ThrowIfNull(_logger, "logger");
}

Platform::Task<> MainWindow::StartGreetingsZoneAnimations(Platform::CancellationToken token) {
    if (_wasPlayed) {
        co_return;
    }
    // Keeps the model alive across the wait even if its last owner lets go. The object must be
    // owned by a shared_ptr, or this call throws.
    const auto self = shared_from_this();
    ChangePartnerVisibility(false);
    Platform::Task<> load = LoadPartnerData(token);
    co_await load;
    if (_wasPlayed) {
        // Another call got there first.
        co_return;
    }
    // Set after the load, since an exception there must leave the flag clear for another try, and
    // before OnNext, so that a call made by an observer returns at once.
    _wasPlayed = true;
    if (_startGreetingsAnimation.HasObservers()) {
        _startGreetingsAnimation.OnNext({});
    } else {
        ChangePartnerVisibility(true);
    }
}

Platform::Task<> MainWindow::LoadPartnerData(Platform::CancellationToken token) {
    const std::optional<SignInSchema>& signIn = _client->SignInSchema();
    // A copy in this coroutine's frame: LoadLogo takes the addresses by reference, so they have to
    // live until both loads are done.
    PartnersSchema partner = signIn ? signIn->Partner : PartnersSchema{};
    const std::string playerName = signIn ? signIn->PlayerName.value_or("") : "";
    if (!signIn) {
        _logger->Warning("No sign-in answer: the home window shows no partner", nullptr, this);
    }
    Platform::Task<std::shared_ptr<Platform::Sprite>> textLogo = LoadLogo(partner.TextLogoUrl, token);
    Platform::Task<std::shared_ptr<Platform::Sprite>> logo = LoadLogo(partner.LogoUrl, token);
    std::shared_ptr<Platform::Sprite> textLogoSprite = co_await textLogo;
    std::shared_ptr<Platform::Sprite> logoSprite = co_await logo;

    Companion::PartnerData data = MakeEmptyPartner();
    data.Url = partner.Url.value_or("");
    data.Logo = std::move(logoSprite);
    data.TextLogo = std::move(textLogoSprite);
    if (partner.Color) {
        // A colour that cannot be parsed leaves the empty partner's accent in place, just as a
        // missing one does.
        data.AccentColor = HtmlColor::TryParse(*partner.Color).value_or(data.AccentColor);
    }
    // Published after both logos are settled and before the start event, so whoever handles that
    // event finds partner and name in place.
    _partnerData.SetValue(std::move(data));
    _username.SetValue(playerName);
}

Platform::Task<std::shared_ptr<Platform::Sprite>> MainWindow::LoadLogo(const std::optional<std::string>& url,
                                                                       Platform::CancellationToken token) {
    if (!url || url->empty()) {
        _logger->Warning("The partner has no logo address", nullptr, this);
        co_return nullptr;
    }
    const Platform::Uri address(*url);
    if (!address.IsAbsolute()) {
        _logger->Warning("The partner's logo address is not absolute", nullptr, this);
        co_return nullptr;
    }
    std::exception_ptr failure;
    try {
        Platform::Task<std::shared_ptr<Platform::Sprite>> load =
            TextureProviderExtensions::LoadSpriteAsync(_textureProvider.get(), address, {}, token);
        co_return co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancellation must not pass for a missing logo: rethrown, it ends the whole run before
    // _wasPlayed is set.
    if (Platform::Detail::IsCanceledException(failure)) {
        std::rethrow_exception(failure);
    }
    _logger->Warning("Failed to load a partner logo", failure, this);
    co_return nullptr;
}

void MainWindow::Dispose() {
    _openFAQ.Dispose();
    _startGreetingsAnimation.Dispose();
    _openFeatureSubject.Dispose();
    _isPartnerEnable.Dispose();
    _partnerData.Dispose();
    _username.Dispose();
}

} // namespace Companion

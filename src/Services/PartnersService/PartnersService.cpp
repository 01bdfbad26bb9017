/*
 * Loads the partner list and the logos of its partners into one map. InitializeAsync requests the
 * list, starts one CachePartnerAsync per record and waits for them together; each of these adds
 * its partner to `_partners` when both of its logos are there. An exception from any step ends up
 * in InitializeAsync, which resets the map and the state before passing it on.
 */
#include "Services/PartnersService/PartnersService.h"

#include "Platform/Async/WhenAll.h"
#include "Platform/Core/Exceptions.h"
#include "Services/PartnersService/HtmlColor.h"
#include "TextureProvider/TextureProviderExtensions.h"

#include <tuple>

namespace Companion {

namespace {

// `name` is the field's name for the exception: a missing address raises ArgumentNullException, a
// relative one FormatException.
Platform::Uri AbsoluteUri(const std::optional<std::string>& address, const char* name) {
    if (!address) {
        throw Platform::ArgumentNullException(name);
    }
    Platform::Uri uri(*address);
    if (!uri.IsAbsolute()) {
        throw Platform::FormatException(std::string("The partner's ") + name +
                                        " is not an absolute address.");
    }
    return uri;
}

} // namespace

PartnersService::PartnersService(std::shared_ptr<Client> client,
                                 std::shared_ptr<ITextureProvider> textureProvider)
    : _client(std::move(client)), _textureProvider(std::move(textureProvider)) {}

Platform::Task<> PartnersService::InitializeAsync(Platform::CancellationToken token) {
    // The guard looks at the map, not at the state: after a load that returned an empty list the
    // state is Done, yet the next call asks the server again.
    if (!_partners.Empty()) {
        co_return;
    }
    _initializingState = EInitializingState::Pending;
    std::exception_ptr failure;
    try {
        Platform::Task<std::optional<std::vector<PartnersSchema>>> request = _client->GetPartners(token);
        std::optional<std::vector<PartnersSchema>> partners = co_await request;
        if (!partners) {
            throw Platform::InvalidDataException("The server sent no partner list.");
        }
        std::vector<Platform::Task<>> loads;
        loads.reserve(partners->size());
        for (PartnersSchema& partner : *partners) {
            // The record is moved into the coroutine's own by-value parameter, so it does not
            // depend on `partners` staying alive.
            loads.push_back(CachePartnerAsync(std::move(partner)));
        }
        Platform::Task<> all = Platform::WhenAll(std::move(loads));
        co_await all;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A half-loaded map would make every later call return at once, so
        // the load is forgotten and may be tried again.
        _partners.Clear();
        _initializingState = EInitializingState::None;
        std::rethrow_exception(failure);
    }
    _initializingState = EInitializingState::Done;
}

Platform::Task<> PartnersService::CachePartnerAsync(PartnersSchema partner) {
    // Both addresses are checked before either logo is requested, so a bad second one does not
    // leave a first load under way.
    const Platform::Uri textLogoUrl = AbsoluteUri(partner.TextLogoUrl, "textLogoUrl");
    const Platform::Uri logoUrl = AbsoluteUri(partner.LogoUrl, "logoUrl");
    // Started without the caller's token: once under way, the loads finish.
    Platform::Task<std::shared_ptr<Platform::Sprite>> textLogo =
        TextureProviderExtensions::LoadSpriteAsync(_textureProvider.get(), textLogoUrl);
    Platform::Task<std::shared_ptr<Platform::Sprite>> logo =
        TextureProviderExtensions::LoadSpriteAsync(_textureProvider.get(), logoUrl);
    PartnerData data;
    data.Id = partner.Id;
    // Partners without a name share the empty key, so a second one makes Add throw and fails the
    // whole load.
    data.Name = partner.Name.value_or("");
    data.Url = partner.Url.value_or("");
    // A colour the parser refuses leaves the record's default accent.
    if (std::optional<Platform::Color> color = HtmlColor::TryParse(partner.Color.value_or(""))) {
        data.AccentColor = *color;
    }
    Platform::Task<std::tuple<std::shared_ptr<Platform::Sprite>, std::shared_ptr<Platform::Sprite>>> both =
        Platform::WhenAll(textLogo, logo);
    // The sprites come in the order of the WhenAll arguments, text logo first; both have the same
    // type, so a swap would still compile.
    auto [textLogoSprite, logoSprite] = co_await both;
    data.TextLogo = std::move(textLogoSprite);
    data.Logo = std::move(logoSprite);
    // Copied beforehand, because the order in which call arguments are evaluated is not fixed:
    // `data` could be moved from before its Name was read.
    std::string name = data.Name;
    _partners.Add(std::move(name), std::move(data));
}

} // namespace Companion

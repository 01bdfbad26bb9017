/*
 * Holds the loaded partners together with the state of their loading, and fills them through the
 * client and the texture provider.
 */
#pragma once

#include "Platform/Container/Dependencies.h"
#include "Server/Client.h"
#include "Services/PartnersService/IPartnersService.h"
#include "TextureProvider/ITextureProvider.h"

#include <memory>

namespace Companion {

class PartnersService : public IPartnersService {
public:
    using Inject = Platform::Dependencies<Client, ITextureProvider>;

    PartnersService(std::shared_ptr<Client> client, std::shared_ptr<ITextureProvider> textureProvider);

    // Refers to the live map: partners appear in it one by one while the state is Pending, and a
    // failed load empties it.
    const PartnerMap& Partners() const override { return _partners; }
    EInitializingState InitializingState() const override { return _initializingState; }
    Platform::Task<> InitializeAsync(Platform::CancellationToken token) override;

private:
    Platform::Task<> CachePartnerAsync(PartnersSchema partner);

    PartnerMap _partners;
    std::shared_ptr<Client> _client;
    std::shared_ptr<ITextureProvider> _textureProvider;
    EInitializingState _initializingState = EInitializingState::None;
};

} // namespace Companion

#pragma once

#include "CasinoWindow/ICasino.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Services/Browser/IBrowser.h"
#include "Services/PartnersService/IPartnersService.h"

#include <memory>

namespace Companion {

class Casino final : public ICasino {
public:
    using Inject = Platform::Dependencies<IPartnersService, IBrowser, ILogger>;

    Casino(std::shared_ptr<IPartnersService> partnersService, std::shared_ptr<IBrowser> browser,
           std::shared_ptr<ILogger> logger);

    const Platform::ObservableList<CasinoItemData>& CasinoItems() const override { return _casinoItems; }
    void Initialize() override;
    // A link that is not an absolute http(s) address is refused with a
    // warning; a press while a link is open is dropped.
    Platform::Task<> OpenLink(std::string url, Platform::CancellationToken token) override;

private:
    std::shared_ptr<IPartnersService> _partnersService;
    std::shared_ptr<IBrowser> _browser;
    std::shared_ptr<ILogger> _logger;
    Platform::ObservableList<CasinoItemData> _casinoItems;
    bool _isLinkOpen = false;
};

} // namespace Companion

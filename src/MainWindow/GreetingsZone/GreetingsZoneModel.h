/*
 * Hands the partner's address and the token on to the browser service and returns its task as it
 * is, so completion, failure and cancellation reach the caller unchanged.
 */
#pragma once

#include "MainWindow/GreetingsZone/IGreetingsZoneModel.h"
#include "Platform/Container/Dependencies.h"
#include "Services/Browser/IBrowser.h"

#include <memory>

namespace Companion {

class GreetingsZoneModel : public IGreetingsZoneModel {
public:
    using Inject = Platform::Dependencies<IBrowser>;

    explicit GreetingsZoneModel(std::shared_ptr<IBrowser> browser) : _browser(std::move(browser)) {}

    Platform::Task<> OpenPartner(std::optional<std::string> url, Platform::CancellationToken token) override {
        return _browser->OpenLink(std::move(url), token);
    }

private:
    std::shared_ptr<IBrowser> _browser;
};

} // namespace Companion

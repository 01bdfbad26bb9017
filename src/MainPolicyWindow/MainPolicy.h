#pragma once

#include "Logger/ILogger.h"
#include "MainPolicyWindow/IMainPolicy.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/Subject.h"
#include "Services/Browser/IBrowser.h"

#include <memory>
#include <string_view>

namespace Companion {

// One for the scene. Main thread only.
class MainPolicy final : public IMainPolicy {
public:
    using Inject = Platform::Dependencies<IBrowser, ILogger>;

    MainPolicy(std::shared_ptr<IBrowser> browser, std::shared_ptr<ILogger> logger);

    Platform::Observable<Platform::Unit> CloseButtonPressed() const override { return _closeButtonPressed; }
    Platform::Task<> OpenUrl(std::string url, Platform::CancellationToken token) override;
    void Close() override { _closeButtonPressed.OnNext(); }

    // True for an absolute http or https address with a host; the documents
    // pages open nothing else.
    static bool IsWebLink(std::string_view url);
    // OpenLink of `browser` for a web link; anything else is logged and refused.
    static Platform::Task<> OpenWebLink(IBrowser& browser, ILogger& logger, std::string url,
                                        Platform::CancellationToken token, Platform::LogContext context);

private:
    Platform::Subject<Platform::Unit> _closeButtonPressed;
    std::shared_ptr<IBrowser> _browser;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

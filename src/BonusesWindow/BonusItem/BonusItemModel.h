/*
 * Keeps one card's expand state and reports each change on one of two streams that carry no value,
 * so a subscriber learns the direction from which stream fires.
 */
#pragma once

#include "BonusesWindow/BonusItem/IBonusItemModel.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/Subject.h"
#include "Services/Browser/IBrowser.h"

#include <memory>

namespace Companion {

class BonusItemModel final : public IBonusItemModel {
public:
    using Inject = Platform::Dependencies<IBrowser, ILogger>;

    BonusItemModel(std::shared_ptr<IBrowser> browser, std::shared_ptr<ILogger> logger);

    // Handed out as an Observable, so callers can subscribe but have no way to publish.
    Platform::Observable<Platform::Unit> Open() const override { return _open; }
    Platform::Observable<Platform::Unit> Close() const override { return _close; }

    void ChangeOpenState() override;
    void Copy(const std::string& promocode) override;
    Platform::Task<> OpenUrlAsync(std::string url, Platform::CancellationToken token) override;

    // True when `url` is a link OpenUrlAsync opens.
    static bool CanOpen(const std::string& url);

private:
    // Starts closed, so the first ChangeOpenState asks for Open.
    bool _isOpened = false;
    bool _isLinkOpen = false;
    Platform::Subject<Platform::Unit> _open;
    Platform::Subject<Platform::Unit> _close;
    std::shared_ptr<IBrowser> _browser;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

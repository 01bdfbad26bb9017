/*
 * Relays the settings page's actions. Back, Exit and DeleteAccount each publish on a subject of
 * their own, and what follows is up to whoever subscribed to the matching observable. OpenUrl is
 * the exception: it acts itself, through the browser and the logger.
 */
#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Services/Browser/IBrowser.h"
#include "Stab/PolicyWindow/IPolicy.h"

#include <memory>

namespace Companion {

// One for the scene. Main thread only.
class Policy final : public IPolicy, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<IBrowser, ILogger>;

    Policy(std::shared_ptr<IBrowser> browser, std::shared_ptr<ILogger> logger);

    Platform::Observable<Platform::Unit> BackPressed() const override { return _backPressed; }
    Platform::Observable<Platform::Unit> ExitPressed() const override { return _exitPressed; }
    Platform::Observable<Platform::Unit> DeletePressed() const override { return _deletePressed; }
    void Back() override { _backPressed.OnNext(); }
    void Exit() override { _exitPressed.OnNext(); }
    Platform::Task<> OpenUrl(std::string url, Platform::CancellationToken token) override;
    void DeleteAccount() override { _deletePressed.OnNext(); }

    // Ends the three streams only. The browser and the logger are shared pointers, let go when the
    // model is destroyed.
    void Dispose() override {
        _backPressed.Dispose();
        _exitPressed.Dispose();
        _deletePressed.Dispose();
    }

private:
    // Private, so that others can subscribe through the observables but publish only through the
    // methods above.
    Platform::Subject<Platform::Unit> _backPressed;
    Platform::Subject<Platform::Unit> _exitPressed;
    Platform::Subject<Platform::Unit> _deletePressed;
    std::shared_ptr<IBrowser> _browser;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion

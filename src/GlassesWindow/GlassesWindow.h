#pragma once

#include "GlassesWindow/IGlassesWindow.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Services/QRScanner/IQRScannerService.h"

#include <memory>

namespace Companion {

// One for the scene: its last look and texture outlive each opening, so a
// new presenter starts from them. Main thread only.
class GlassesWindow final : public IGlassesWindow, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<IQRScannerService>;

    explicit GlassesWindow(std::shared_ptr<IQRScannerService> qrScannerService);

    Platform::ReadOnlyReactiveProperty<Companion::ScanState> ScanState() const override { return _scanState; }
    Platform::ReadOnlyReactiveProperty<std::shared_ptr<Platform::WebCamTexture>> WebTexture() const override {
        return _webTexture;
    }
    Platform::Task<std::string> ScanQRCode(Platform::CancellationToken token) override;
    void Start() override;
    void Stop() override;
    Platform::Task<> ChangeState(EGlassesScanState state, Platform::CancellationToken token) override;

    // The view's callback: the change it was given has been shown.
    void OnAnimationEnded() { _isAnimating = false; }

    void Dispose() override;

private:
    static Platform::Task<> WaitForView(std::shared_ptr<bool> alive, GlassesWindow* self,
                                        Platform::CancellationToken token);

    Platform::ReactiveProperty<Companion::ScanState> _scanState{Companion::ScanState{},
                                                                Platform::ReactivePropertyMode::ForceNotify};
    Platform::ReactiveProperty<std::shared_ptr<Platform::WebCamTexture>> _webTexture;
    std::shared_ptr<IQRScannerService> _qrScannerService;
    bool _isAnimating = false;
    // Read by a waiting change after the model is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Companion

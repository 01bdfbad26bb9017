#include "GlassesWindow/GlassesWindow.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"

#include <utility>

namespace Companion {

GlassesWindow::GlassesWindow(std::shared_ptr<IQRScannerService> qrScannerService)
    : _qrScannerService(std::move(qrScannerService)) {}

Platform::Task<std::string> GlassesWindow::ScanQRCode(Platform::CancellationToken token) {
    return _qrScannerService->ScanAsync(std::move(token));
}

void GlassesWindow::Start() {
    std::shared_ptr<Platform::WebCamTexture> texture = _qrScannerService->Start();
    if (texture == nullptr) {
        throw Platform::NullReferenceException("The camera texture is null");
    }
    _webTexture.SetValue(std::move(texture));
}

void GlassesWindow::Stop() {
    _qrScannerService->Stop();
    _webTexture.SetValue(nullptr);
}

Platform::Task<> GlassesWindow::ChangeState(EGlassesScanState state, Platform::CancellationToken token) {
    _isAnimating = true;
    // A view may finish its look after the model has gone with its scope.
    _scanState.SetValue(Companion::ScanState{state, {token, [this, alive = _alive] {
                                                         if (*alive) {
                                                             OnAnimationEnded();
                                                         }
                                                     }}});
    return WaitForView(_alive, this, std::move(token));
}

Platform::Task<> GlassesWindow::WaitForView(std::shared_ptr<bool> alive, GlassesWindow* self,
                                            Platform::CancellationToken token) {
    // Without a presenter nobody would call back: the change is over at once.
    while (*alive && self->_isAnimating && self->_scanState.HasObservers()) {
        Platform::Task<> frame = Platform::EndOfFrame(token);
        co_await frame;
    }
    if (*alive) {
        self->_isAnimating = false;
    }
    // A change asked for under a cancelled token ends cancelled, even when
    // the view showed it at once.
    token.ThrowIfCancellationRequested();
}

void GlassesWindow::Dispose() {
    *_alive = false;
    _scanState.Dispose();
    _webTexture.Dispose();
}

} // namespace Companion

#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Db/ScanScreenParameters/IGreetingsScreenParameters.h"
#include "GlassesWindow/EGlassesScanState.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "UI/Window/FadeWindowView.h"

#include <memory>

namespace Companion {

// The scan overlay: the instruction, success and failure texts, the
// no-camera message and the close button. Built by the "ScanView" asset
// builder. Main thread only.
class ScanView : public FadeWindowView, public Platform::IInjectable {
public:
    struct Parts {
        Platform::Button* CloseButton = nullptr;
        Platform::CanvasGroup* MainText = nullptr;
        Platform::CanvasGroup* SuccessText = nullptr;
        Platform::CanvasGroup* FailedText = nullptr;
        Platform::CanvasGroup* NoCameraText = nullptr;
        MotionParameters TextMotionParameters;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<IGreetingsScreenParameters> greetingsScreenParameters);

    Platform::Observable<Platform::Unit> CloseButtonClicked() const { return _parts.CloseButton->OnClick(); }
    Platform::Button* CloseButton() const { return _parts.CloseButton; }

    // The close button is usable in None, WaitForQr and Failed; Success and
    // Failed cross-fade the main text into their own (never cancelled).
    Platform::Task<> ChangeState(EGlassesScanState state);
    void ResetState();
    // The no-camera message in place of the instruction.
    void ShowCameraMissing(bool isMissing);

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Parts _parts;
    std::shared_ptr<IGreetingsScreenParameters> _greetingsScreenParameters;
};

} // namespace Companion

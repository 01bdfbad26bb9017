#pragma once

#include "Db/CameraPermissionWindowConfig/ICameraPermissionWindowConfig.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RadialGradient.h"
#include "UI/Window/FadeWindowView.h"
#include "Utils/EPermissionStates.h"

#include <memory>
#include <vector>

namespace Companion {

// Asks for the camera: an explanation with the allow button, then the
// success look, or the failure look with the settings and home buttons,
// over a radial glow that turns to the outcome's colour. Built by the
// "CameraPermissionWindowView" asset builder. Main thread only.
class CameraPermissionWindowView : public FadeWindowView, public Platform::IInjectable {
public:
    struct Parts {
        Platform::Button* AllowButton = nullptr;
        Platform::Button* GotoHomeButton = nullptr;
        Platform::Button* OpenSettingsButton = nullptr;
        Platform::CanvasGroup* AllowButtonCanvasGroup = nullptr;
        Platform::CanvasGroup* GotoHomeButtonCanvasGroup = nullptr;
        Platform::CanvasGroup* OpenSettingsButtonCanvasGroup = nullptr;
        Platform::CanvasGroup* SuccessScreenIcon = nullptr;
        Platform::CanvasGroup* FailedScreenIcon = nullptr;
        Platform::CanvasGroup* SuccessTextCanvasGroup = nullptr;
        Platform::CanvasGroup* InitialTextCanvasGroup = nullptr;
        Platform::CanvasGroup* FailedTextCanvasGroup = nullptr;
        Platform::RadialGradient* RadialGradient = nullptr;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ICameraPermissionWindowConfig> cameraPermissionWindowConfig);

    Platform::Observable<Platform::Unit> AllowClicked() const { return _parts.AllowButton->OnClick(); }
    Platform::Observable<Platform::Unit> GotoHomeClicked() const { return _parts.GotoHomeButton->OnClick(); }
    Platform::Observable<Platform::Unit> OpenSettingsClicked() const {
        return _parts.OpenSettingsButton->OnClick();
    }

    // DontAskAgain and Denied play the failure look, Granted the success
    // look (ending SuccessWindowShowDelay seconds of real time after it);
    // None completes at once.
    Platform::Task<> ChangeWindowState(EPermissionStates permissionState, Platform::CancellationToken token);
    Platform::Task<> PlaySuccessAnimation(Platform::CancellationToken token);
    Platform::Task<> PlayFailedAnimation(Platform::CancellationToken token);

    const Parts& GetParts() const { return _parts; }
    const std::vector<Platform::CanvasGroup*>& ActiveCanvasGroups() const { return _activeCanvasGroups; }

protected:
    void OnAwakeInternal() override;

private:
    Platform::Task<> FadeOut(Platform::CanvasGroup* group, Platform::CancellationToken token);
    Platform::Task<> FadeIn(Platform::CanvasGroup* group, Platform::CancellationToken token);
    Platform::Task<> AnimateRadial(Platform::Color target, Platform::CancellationToken token);

    Parts _parts;
    std::shared_ptr<ICameraPermissionWindowConfig> _cameraPermissionWindowConfig;
    std::vector<Platform::CanvasGroup*> _activeCanvasGroups;
};

} // namespace Companion

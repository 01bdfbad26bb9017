/*
 * Plays the permission window's looks by fading canvas groups in and out while the radial glow
 * changes colour. ChangeWindowState picks the look, which collects its fades and the glow change
 * as tasks and awaits them together. The list of active groups carries over from one look to the
 * next: it names what the next look has to fade out. Setup and the injection of the config must
 * both come before the first look, since the fades use the parts and the config unchecked.
 */
#include "CameraPermissionWindow/CameraPermissionWindowView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/Tween.h"

#include <algorithm>
#include <utility>

namespace Companion {

void CameraPermissionWindowView::Setup(const Parts& parts) {
    _parts = parts;
}

// Entry point for the container; it hands the resolved config to Construct, which can also be
// called directly with a config.
void CameraPermissionWindowView::Inject(Platform::IObjectResolver& resolver) {
    Construct(resolver.Resolve<ICameraPermissionWindowConfig>());
}

void CameraPermissionWindowView::Construct(
    std::shared_ptr<ICameraPermissionWindowConfig> cameraPermissionWindowConfig) {
    _cameraPermissionWindowConfig = std::move(cameraPermissionWindowConfig);
}

void CameraPermissionWindowView::OnAwakeInternal() {
    // The groups of the opening explanation, which the first outcome fades out. The parts are read
    // here, so Setup has to run earlier.
    _activeCanvasGroups = {_parts.AllowButtonCanvasGroup, _parts.InitialTextCanvasGroup};
}

Platform::Task<> CameraPermissionWindowView::ChangeWindowState(EPermissionStates permissionState,
                                                               Platform::CancellationToken token) {
    switch (permissionState) {
    case EPermissionStates::DontAskAgain:
    // Both refusals share one look, which offers the settings button in either case.
    case EPermissionStates::Denied:
        return PlayFailedAnimation(std::move(token));
    case EPermissionStates::Granted:
        return PlaySuccessAnimation(std::move(token));
    default:
        return Platform::Task<>::CompletedTask();
    }
}

Platform::Task<> CameraPermissionWindowView::FadeOut(Platform::CanvasGroup* group,
                                                     Platform::CancellationToken token) {
    Platform::Task<> fade = MotionExtension::CreateOpacityTask(
        *group, 1, 0, _cameraPermissionWindowConfig->AnimationTransitionMotionParameters(),
        Platform::CancelBehaviour::Cancel, token);
    co_await fade;
    // Switched off only after the fade has ended; doing it earlier would make the group vanish at
    // once.
    group->GetGameObject().SetActive(false);
}

Platform::Task<> CameraPermissionWindowView::FadeIn(Platform::CanvasGroup* group,
                                                    Platform::CancellationToken token) {
    // Activated before the fade starts, since an inactive object would not show it. This is no
    // coroutine, so the activation happens during the call itself and not when the task is
    // awaited.
    group->GetGameObject().SetActive(true);
    return MotionExtension::CreateOpacityTask(
        *group, 0, 1, _cameraPermissionWindowConfig->AnimationTransitionMotionParameters(),
        Platform::CancelBehaviour::Cancel, std::move(token));
}

// Moves only the first colour key of the gradient towards the target. The other colour keys, the
// alpha keys and the mode are taken from the gradient as it was at the start.
Platform::Task<> CameraPermissionWindowView::AnimateRadial(Platform::Color target,
                                                           Platform::CancellationToken token) {
    Platform::RadialGradient* radial = _parts.RadialGradient;
    const Platform::Gradient start = radial->GetGradient();
    // A gradient without colour keys starts from white.
    const glm::vec3 from = start.ColorKeys().empty() ? glm::vec3(1.0F) : start.ColorKeys().front().Color;
    const MotionParameters motion = _cameraPermissionWindowConfig->AnimationTransitionMotionParameters();
    Platform::TweenHandle handle =
        Platform::Tween::Create(from, glm::vec3(target.r, target.g, target.b), motion.Time)
            .WithEase(motion.Ease)
            .BindTo(*radial)
            .Bind(std::function<void(glm::vec3)>([radial, start](glm::vec3 colour) {
                std::vector<Platform::GradientColorKey> colours = start.ColorKeys();
                // With no key to recolour, one is added at position 0, so the glow still takes the
                // colour.
                if (colours.empty()) {
                    colours.push_back({colour, 0});
                } else {
                    colours.front().Color = colour;
                }
                Platform::Gradient gradient;
                gradient.SetKeys(std::move(colours), start.AlphaKeys());
                gradient.SetMode(start.Mode());
                radial->SetGradient(std::move(gradient));
            }));
    return handle.ToTask(std::move(token), Platform::CancelBehaviour::Cancel);
}

Platform::Task<> CameraPermissionWindowView::PlayFailedAnimation(Platform::CancellationToken token) {
    std::vector<Platform::Task<>> parts;
    for (Platform::CanvasGroup* group : _activeCanvasGroups) {
        if (group != _parts.GotoHomeButtonCanvasGroup) {
            parts.push_back(FadeOut(group, token));
        }
    }
    parts.push_back(FadeIn(_parts.FailedScreenIcon, token));
    parts.push_back(FadeIn(_parts.OpenSettingsButtonCanvasGroup, token));
    parts.push_back(FadeIn(_parts.GotoHomeButtonCanvasGroup, token));
    parts.push_back(FadeIn(_parts.FailedTextCanvasGroup, token));
    parts.push_back(AnimateRadial(_cameraPermissionWindowConfig->FailedRadialColor(), token));
    // Replaced before the await, so the list already names this look's groups while the fades are
    // still running.
    _activeCanvasGroups = {_parts.GotoHomeButtonCanvasGroup, _parts.OpenSettingsButtonCanvasGroup,
                           _parts.FailedTextCanvasGroup};
    Platform::Task<> all = Platform::WhenAll(std::move(parts));
    co_await all;
}

// Fades out whatever the list holds, so it can follow the opening explanation without naming its
// groups.
Platform::Task<> CameraPermissionWindowView::PlaySuccessAnimation(Platform::CancellationToken token) {
    std::vector<Platform::Task<>> parts;
    for (Platform::CanvasGroup* group : _activeCanvasGroups) {
        parts.push_back(FadeOut(group, token));
    }
    parts.push_back(FadeIn(_parts.SuccessScreenIcon, token));
    parts.push_back(FadeIn(_parts.SuccessTextCanvasGroup, token));
    parts.push_back(AnimateRadial(_cameraPermissionWindowConfig->SuccessRadialColor(), token));
    // The success look registers no groups of its own, so a later look would find nothing here to
    // fade out.
    _activeCanvasGroups.clear();
    Platform::Task<> all = Platform::WhenAll(std::move(parts));
    co_await all;
    // The delay starts once all the fades and the glow are done and keeps the success look on
    // screen. With a delay of 2, the task ends two real seconds after them, and only then does the
    // presenter let the model go on.
    Platform::Task<> delay = Platform::Delay(_cameraPermissionWindowConfig->SuccessWindowShowDelay(),
                                             Platform::DelayType::Realtime, token);
    co_await delay;
}

} // namespace Companion

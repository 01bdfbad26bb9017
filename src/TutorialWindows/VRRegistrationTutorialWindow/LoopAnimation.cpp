/*
 * Runs an endless grow-and-fade cycle as a task: each pass waits for a frame, works out the
 * position in the cycle from unscaled time, and sets the object's scale and the canvas group's
 * alpha. Setup belongs before Play, because the delay is read once when the task starts.
 */
#include "TutorialWindows/VRRegistrationTutorialWindow/LoopAnimation.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/Time.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"

#include <glm/common.hpp>

namespace Companion {

void LoopAnimation::Setup(Platform::CanvasGroup* canvasGroup, Settings settings) {
    _canvasGroup = canvasGroup;
    _settings = settings;
}

void LoopAnimation::Play() {
    if (_source) {
        return;
    }
    _source.emplace();
    // Ends only by cancellation, which Forget keeps quiet.
    Platform::Forget(LoopAsync(_source->Token()));
}

void LoopAnimation::Stop() {
    if (!_source) {
        return;
    }
    _source->Cancel();
    _source->Dispose();
    _source.reset();
}

Platform::Task<> LoopAnimation::LoopAsync(Platform::CancellationToken token) {
    const double start = Platform::Time::UnscaledTime() - _settings.Delay;
    for (;;) {
        Platform::Task<> frame = Platform::NextFrame(token);
        co_await frame;
        // Position in the cycle, from 0 up to 1. With the default settings, 0.6 s into a 2.4 s
        // cycle gives 0.25, so scale 0.75 and alpha 0.75.
        const auto phase = static_cast<float>(
            glm::mod(Platform::Time::UnscaledTime() - start, static_cast<double>(_settings.Duration)) /
            _settings.Duration);
        const float scale = _settings.FromScale + (_settings.ToScale - _settings.FromScale) * phase;
        GetGameObject().GetTransform().SetLocalScale({scale, scale, 1});
        if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
            group->SetAlpha(1.0F - phase);
        }
    }
}

} // namespace Companion

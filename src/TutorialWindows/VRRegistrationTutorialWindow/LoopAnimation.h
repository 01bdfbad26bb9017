#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

#include <optional>

namespace Companion {

// A looping breath: its object grows and fades out, then starts again,
// from Play until Stop. Main thread only.
class LoopAnimation final : public Platform::Component {
public:
    struct Settings {
        float Duration = 2.4F;
        // Start and end scale of one breath.
        float FromScale = 0.6F;
        float ToScale = 1.2F;
        // Into the breath, so rings started together do not move as one.
        float Delay = 0;
    };
    void Setup(Platform::CanvasGroup* canvasGroup, Settings settings);

    void Play();
    void Stop();
    bool IsPlaying() const { return _source.has_value(); }

protected:
    void OnDestroy() override { Stop(); }
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Task<> LoopAsync(Platform::CancellationToken token);

    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Settings _settings;
    std::optional<Platform::CancellationTokenSource> _source;
};

} // namespace Companion

#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Graphic.h"

namespace Companion {

// A slow pulse of a placeholder's opacity while something loads. Main
// thread only.
class LoadingPulse : public Platform::Component {
public:
    static constexpr float Period = 1.6F;

    void SetTarget(Platform::Graphic* graphic) { _target = graphic; }
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

protected:
    void Update() override;

private:
    Platform::Ref<Platform::Graphic> _target;
    float _time = 0;
    bool _playing = false;
};

} // namespace Companion

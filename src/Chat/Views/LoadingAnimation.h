#pragma once

#include "Platform/Scene/Component.h"

namespace Companion {

// A looping spinner: while playing it turns at a steady rate in the update
// phase (whether it shows is its object's active flag). Main thread only.
class LoadingAnimation : public Platform::Component {
public:
    static constexpr float DegreesPerSecond = 270.0F;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

protected:
    void Update() override;

private:
    bool _playing = false;
};

} // namespace Companion

/*
 * Swings the target's opacity along a cosine wave while playing, without touching its colour; Play
 * restarts the wave and Stop leaves the opacity where it was.
 */
#include "FeedWindow/LoadingPulse.h"

#include "Platform/Async/Time.h"

#include <cmath>
#include <numbers>

namespace Companion {

void LoadingPulse::Play() {
    _playing = true;
    _time = 0;
}

void LoadingPulse::Stop() {
    _playing = false;
}

void LoadingPulse::Update() {
    if (!_playing || !_target) {
        return;
    }
    _time += static_cast<float>(Platform::Time::DeltaTime());
    // At time 0 the wave is 0 and alpha 0.55; at 0.8, half the period, both are 1.
    const float wave = 0.5F - 0.5F * std::cos(2.0F * std::numbers::pi_v<float> * _time / Period);
    Platform::Color color = _target->GetColor();
    color.a = 0.55F + 0.45F * wave;
    _target->SetColor(color);
}

} // namespace Companion

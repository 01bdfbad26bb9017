#pragma once

// Tweens a graphic's colour to the value of the pointer state from the on
// or off table of its toggle (0.1 s, quadratic ease-in unless authored
// otherwise). Main thread only.

#include "Platform/Graphics/Color.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Graphic.h"
#include "UI/GeneralElements/StateTrackerListeners.h"
#include "UI/GeneralElements/ToggleStateTrackerListener.h"

namespace Companion {

class GraphicColorToggleStateListener : public ToggleStateTrackerListener<Platform::Color32> {
public:
    void SetGraphic(Platform::Graphic* graphic) { _graphic = graphic; }
    void SetDuration(float seconds) { _motion.Duration = seconds; }
    void SetEase(Platform::Ease ease) { _motion.Ease = ease; }

protected:
    void StateChangedInternal(StateTracker::State, const Platform::Color32& value) override {
        if (Platform::Graphic* graphic = _graphic.Get()) {
            TweenGraphicColor(_handle, *graphic, value.ToColor(), _motion);
        }
    }
    void OnDestroy() override { _handle.Cancel(); }

private:
    Platform::Ref<Platform::Graphic> _graphic;
    StateMotion _motion;
    Platform::TweenHandle _handle;
};

} // namespace Companion

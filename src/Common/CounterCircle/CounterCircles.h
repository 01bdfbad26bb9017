#pragma once

// Page dots that follow a pager: the dot of the snapped page is activated
// and the previous one deactivated, one index after the other (each waits
// until the transition of the one before has ended). From enabling to
// disabling; a disable stops a running transition where it is, and the
// next index (the same one, on enabling again) carries every dot on to the
// look it should have. A dot that already has it starts nothing.
// Subclasses supply the transitions' ease and duration. Main thread only.

#include "Common/CounterCircle/Circle.h"
#include "Common/SnapScroll/SnapScrollView.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Ease.h"

#include <vector>

namespace Companion {

class CounterCircles : public Platform::Component {
public:
    virtual Platform::Ease CircleEase() const = 0;
    virtual void SetCircleEase(Platform::Ease ease) = 0;
    virtual float TransitionDuration() const = 0;
    virtual void SetTransitionDuration(float seconds) = 0;

    // Authoring, before the object is enabled: the pager and dot i for page i.
    void SetSnapScroll(SnapScrollView* snapScroll) { _snapScroll = snapScroll; }
    void SetCounterCircles(std::vector<Platform::Ref<Circle>> circles) {
        _counterCircles = std::move(circles);
    }

protected:
    CounterCircles() = default;

    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Task<> ShowIndex(int index, Platform::CancellationToken token);
    Circle* CircleAt(int index) const;

    Platform::Ref<SnapScrollView> _snapScroll;
    std::vector<Platform::Ref<Circle>> _counterCircles;
    Platform::Disposable _disposable;
};

} // namespace Companion

#pragma once

// Advances every running tween on the Update phase of a PlayerLoop, by the
// scaled or unscaled frame time each tween asked for. A tween started during
// a frame first advances in the next one. One runner per loop; constructing
// one makes it the current runner of the thread. Destroying it cancels the
// tweens still running. Construct it after the SceneManager, so tweens
// write after the components' Update of the same frame. Main thread only.

#include "Platform/Async/PlayerLoop.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

namespace Detail {
class TweenState;
}

class TweenRunner {
public:
    explicit TweenRunner(PlayerLoop& loop = PlayerLoop::Current());
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& Current();
    static bool HasCurrent() noexcept;

    // Engine-internal: writes the start value and schedules `state`.
    void Start(const std::shared_ptr<Detail::TweenState>& state);

    std::size_t RunningCount() const;

private:
    void RunUpdate();

    PlayerLoop* _loop;
    TweenRunner* _previous;
    std::vector<std::shared_ptr<Detail::TweenState>> _tweens;
    PhaseSubscription _update;
};

} // namespace Platform

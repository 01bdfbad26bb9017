#pragma once

// A test fixture owning the main thread's PlayerLoop on manual time: tests
// step frames with a chosen delta instead of waiting. Header-only; link
// platform_async to use it.

#include "Platform/Async/PlayerLoop.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace Testing {

class PlayerLoopFixture : public ::testing::Test {
protected:
    Platform::PlayerLoop& Loop() { return _loop; }

    // Runs `frames` frames of `delta` unscaled seconds each.
    void Step(int frames = 1, double delta = 1.0 / 60) {
        for (int frame = 0; frame < frames; ++frame) {
            _loop.RunFrame(delta);
        }
    }

    // Runs frames until `condition` holds, for work finishing on other
    // threads; false when it still fails after `maxFrames` frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1'000'000,
                   double delta = 1.0 / 60) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) {
                return true;
            }
            _loop.RunFrame(delta);
            std::this_thread::yield();
        }
        return condition();
    }

private:
    Platform::PlayerLoop _loop;
};

} // namespace Testing

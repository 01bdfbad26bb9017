#pragma once

// The engine's time, read from the current PlayerLoop. Main thread only.
// Values change once per frame, when the loop advances time.

#include <cstdint>

namespace Platform {

class Time {
public:
    // Scaled seconds of the last frame (unscaled delta times TimeScale).
    static double DeltaTime();
    // Seconds of the last frame as fed to the loop.
    static double UnscaledDeltaTime();
    // Scaled seconds since the loop started.
    static double TimeSinceStart();
    // Unscaled seconds since the loop started.
    static double UnscaledTime();
    // The realtime clock (see PlayerLoop::SetRealtimeSource).
    static double RealtimeSinceStartup();
    // Frames run so far; the first frame is 1.
    static std::int64_t FrameCount();
    static float TimeScale();
    // Scales DeltaTime from the next frame on; negative values are refused
    // with ArgumentOutOfRangeException.
    static void SetTimeScale(float scale);
};

} // namespace Platform

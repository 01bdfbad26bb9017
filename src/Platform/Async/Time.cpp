/*
 * Forwards static time calls to whichever player loop is current at the moment of the call; it
 * keeps no state of its own, so readings taken in one frame agree only while the same loop stays
 * current.
 */
#include "Platform/Async/Time.h"

#include "Platform/Async/PlayerLoop.h"

namespace Platform {

double Time::DeltaTime() {
    return PlayerLoop::Current().DeltaTime();
}
double Time::UnscaledDeltaTime() {
    return PlayerLoop::Current().UnscaledDeltaTime();
}
double Time::TimeSinceStart() {
    return PlayerLoop::Current().TimeSinceStart();
}
double Time::UnscaledTime() {
    return PlayerLoop::Current().UnscaledTime();
}
double Time::RealtimeSinceStartup() {
    return PlayerLoop::Current().RealtimeSinceStartup();
}
std::int64_t Time::FrameCount() {
    return PlayerLoop::Current().FrameCount();
}
float Time::TimeScale() {
    return PlayerLoop::Current().TimeScale();
}
// No range check here: the loop refuses a negative scale, and its exception passes through to the
// caller.
void Time::SetTimeScale(float scale) {
    PlayerLoop::Current().SetTimeScale(scale);
}

} // namespace Platform

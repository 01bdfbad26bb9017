#pragma once

namespace Platform {

// The frame rate the player loop aims for, in frames per second. -1 (the
// start value) leaves the pace to the player (the display's vertical sync);
// the player reads the value at every frame.
//
// Main thread only.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

} // namespace Platform

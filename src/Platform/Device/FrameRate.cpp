/*
 * Holds one process-wide number that the setter stores unchanged and the getter returns.
 */
#include "Platform/Device/FrameRate.h"

namespace Platform {
namespace {

int& Target() {
    static int framesPerSecond = -1;
    return framesPerSecond;
}

} // namespace

int TargetFrameRate() {
    return Target();
}

void SetTargetFrameRate(int framesPerSecond) {
    Target() = framesPerSecond;
}

} // namespace Platform

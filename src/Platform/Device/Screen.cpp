/*
 * Keeps the surface size, display mode and orientation in one static state, which the setters
 * overwrite and the getters copy out. The three parts are independent: setting the size leaves the
 * resolution as it was, and no setter notifies anyone of the change.
 */
#include "Platform/Device/Screen.h"

namespace Platform {
namespace {

struct ScreenState {
    int width = 0;
    int height = 0;
    Resolution resolution{0, 0, RefreshRate{60, 1}};
    ScreenOrientation orientation = ScreenOrientation::Unknown;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

Resolution Screen::CurrentResolution() {
    return State().resolution;
}

ScreenOrientation Screen::Orientation() {
    return State().orientation;
}

void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}

void Screen::SetCurrentResolution(Resolution resolution) {
    State().resolution = resolution;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

} // namespace Platform

/*
 * Stores the keyboard height, raising negative values to 0 so readers never see one.
 */
#include "Platform/Device/Keyboard.h"

namespace Platform {

namespace {
int keyboardHeight = 0;
} // namespace

int Keyboard::Height() {
    return keyboardHeight;
}

void Keyboard::SetHeight(int pixels) {
    keyboardHeight = pixels < 0 ? 0 : pixels;
}

} // namespace Platform

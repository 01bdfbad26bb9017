#pragma once

namespace Platform {

// The on-screen keyboard's height in screen pixels while it is shown, 0
// when none is up or the platform has none (the Linux player). The player
// sets it; tests set it directly. Main thread only.
class Keyboard {
public:
    static int Height();
    static void SetHeight(int pixels);
};

} // namespace Platform

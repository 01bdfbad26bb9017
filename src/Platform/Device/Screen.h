#pragma once

#include <cstdint>

namespace Platform {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation,
};

// A display's refresh rate as an exact ratio (59.94 Hz is 60000/1001). The
// denominator may be 0 when the display reports nothing usable.
struct RefreshRate {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 1;

    // numerator / denominator in double precision; NaN or infinity for a zero
    // denominator, as the division gives.
    double Value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }

    friend bool operator==(const RefreshRate&, const RefreshRate&) = default;
};

// The display's current mode.
struct Resolution {
    int width = 0;
    int height = 0;
    RefreshRate refreshRateRatio;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// What the app knows about the screen it draws on. The player sets the values
// when its window opens and whenever they change; tests set them directly.
// Until then: size 0 x 0, a 60/1 Hz display of 0 x 0, orientation Unknown.
//
// Main thread only.
class Screen {
public:
    // Size of the app's drawing surface in pixels.
    static int Width();
    static int Height();
    // The display's mode, including its refresh rate.
    static Resolution CurrentResolution();
    static ScreenOrientation Orientation();

    static void SetSize(int width, int height);
    static void SetCurrentResolution(Resolution resolution);
    static void SetOrientation(ScreenOrientation orientation);
};

} // namespace Platform

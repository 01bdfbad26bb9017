/*
 * Checks that screen settings and the target frame rate read back as they were set, and that a
 * refresh rate is the quotient of its two integers. The settings are static and outlast each test.
 */
#include "Platform/Device/FrameRate.h"
#include "Platform/Device/Screen.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(Screen, ReadsBackWhatThePlayerSets) {
    Screen::SetSize(1080, 2340);
    Screen::SetCurrentResolution({1080, 2340, {60000, 1001}});
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);

    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{1080, 2340, {60000, 1001}}));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

struct RateCase {
    RefreshRate rate;
    double expected;
};

TEST(Screen, RefreshRateValueIsTheRatio) {
    // A zero denominator is not refused: 60/0 gives infinity.
    const RateCase cases[] = {
        {{60000, 1001}, 60000.0 / 1001.0},
        {{90, 1}, 90.0},
        {{144, 1}, 144.0},
        {{60, 0}, INFINITY},
    };
    for (const auto& [rate, expected] : cases) {
        EXPECT_DOUBLE_EQ(rate.Value(), expected) << rate.numerator << "/" << rate.denominator;
    }
    // NaN equals nothing, itself included, so this case cannot go through the table's comparison.
    EXPECT_TRUE(std::isnan((RefreshRate{0, 0}).Value()));
}

TEST(FrameRate, TargetStartsAtPlayersPaceAndKeepsWhatIsSet) {
    EXPECT_EQ(TargetFrameRate(), -1);
    SetTargetFrameRate(90);
    EXPECT_EQ(TargetFrameRate(), 90);
    // Puts the starting value back, since the first check above relies on it.
    SetTargetFrameRate(-1);
}

} // namespace
} // namespace Platform

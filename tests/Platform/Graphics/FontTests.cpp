/*
 * Measures text with the default font without setting up a display. Widths are compared with each
 * other, not with fixed pixel counts.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Font.h"

#include <gtest/gtest.h>
#include <string>

namespace Testing {
namespace {

using Platform::Font;

TEST(FontTest, WidthGrowsWithLengthAndSizeWithoutDisplay) {
    const auto font = Font::Default();
    const int short14 = font->MeasureWidth("Hello", 14);
    const int long14 = font->MeasureWidth("Hello, world", 14);
    const int short28 = font->MeasureWidth("Hello", 28);
    EXPECT_GT(short14, 0);
    EXPECT_GT(long14, short14);
    // Doubling the size should roughly double the width; a factor of 1.5 leaves room for rounding.
    EXPECT_GT(short28, short14 * 3 / 2);
    EXPECT_EQ(font->MeasureWidth("", 14), 0);
    EXPECT_GT(font->MeasureWidth("Привет, €", 14), 0);
    EXPECT_GT(font->LineHeight(28), font->LineHeight(14));
}

TEST(FontTest, BrokenTextStillMeasures) {
    const auto font = Font::Default();
    // Invalid UTF-8: 0xff and 0xfe never occur in it, and 0xc3 lacks its continuation byte.
    EXPECT_GE(font->MeasureWidth(std::string("\xff\xfe\xc3", 3), 14), 0);
}

TEST(FontTest, MissingFileIsAnError) {
    EXPECT_THROW(Font::Load("/nonexistent/font.ttf"), Platform::IOException);
}

} // namespace
} // namespace Testing

/*
 * Checks how text is measured, broken into lines, shortened with an ellipsis and turned into a
 * mesh. Expected widths come from the text's own font through MeasureWidth, so the tests hold no
 * glyph sizes of their own. BreakLines takes a width and returns plain strings, while Lines
 * returns the lines placed in the component's rectangle, with their boxes. AddText fixes the font
 * size at 20, which the measuring calls must match.
 */
#include "Platform/UI/Text.h"
#include "UiFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Platform::GameObject;
using Platform::Text;

class TextTest : public UiFixture {
protected:
    Text& AddText(const std::string& value, glm::vec2 size) {
        GameObject& object = AddRect(_canvasObject, "Text", size);
        Text& text = object.AddComponent<Text>();
        text.SetText(value);
        text.SetFontSize(20);
        return text;
    }
};

TEST_F(TextTest, PreferredWidthIsWidestLineMeasuredByFont) {
    Text& text = AddText("Hello", {1000, 100});
    const float shortWidth = text.PreferredWidth();
    EXPECT_EQ(shortWidth, static_cast<float>(text.GetFont()->MeasureWidth("Hello", 20)));
    text.SetText("Hello, world");
    EXPECT_GT(text.PreferredWidth(), shortWidth);
    // The widest line sits in the middle, so measuring only the first or the last line would give
    // a wrong width.
    text.SetText("Hi\nHello, world\nHo");
    EXPECT_EQ(text.PreferredWidth(), static_cast<float>(text.GetFont()->MeasureWidth("Hello, world", 20)));
    text.SetFontSize(40);
    EXPECT_GT(text.PreferredWidth(), 1.5f * text.GetFont()->MeasureWidth("Hello, world", 20));
}

TEST_F(TextTest, WrappingAtNarrowerWidthGivesMoreLines) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    struct Case {
        float width;
        Platform::HorizontalWrapMode mode;
    };
    Text& probe = AddText(sentence, {10, 10});
    // The rectangle is only 10 wide, yet the preferred width is that of the unwrapped sentence.
    const float full = probe.PreferredWidth();
    const float lineHeight = static_cast<float>(probe.GetFont()->LineHeight(20));
    std::size_t previous = 0;
    // The first width holds the whole sentence on one line, and each narrower one must give
    // strictly more lines than the one before.
    for (const float width : {full + 1, full * 0.6f, full * 0.3f, full * 0.15f}) {
        SCOPED_TRACE(width);
        Text& text = AddText(sentence, {width, 10});
        const std::size_t lines = text.BreakLines(width).size();
        EXPECT_GT(lines, previous);
        // PreferredHeight wraps at the rectangle's width, which is the width passed to BreakLines,
        // so the two must agree on the number of lines.
        EXPECT_FLOAT_EQ(text.PreferredHeight(), static_cast<float>(lines) * lineHeight);
        for (const std::string& line : text.BreakLines(width)) {
            EXPECT_LE(text.GetFont()->MeasureWidth(line, 20), width) << line;
        }
        previous = lines;
    }
    Text& overflowing = AddText(sentence, {full * 0.3f, 10});
    overflowing.SetHorizontalOverflow(Platform::HorizontalWrapMode::Overflow);
    EXPECT_EQ(overflowing.BreakLines(full * 0.3f).size(), 1u);
}

TEST_F(TextTest, WordWiderThanLineBreaksBetweenCharactersKeepingUtf8Whole) {
    Text& text = AddText("ЖЖЖЖЖЖЖЖЖЖ", {10, 10});
    const float oneChar = static_cast<float>(text.GetFont()->MeasureWidth("Ж", 20));
    // Room for three and a half characters holds three, so ten characters break as 3 + 3 + 3 + 1.
    // Each one takes two bytes in UTF-8, so a break counted in bytes could cut one in half.
    const auto lines = text.BreakLines(oneChar * 3.5f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ЖЖЖ");
    EXPECT_EQ(lines[3], "Ж");
    // No character fits in a width of 1, but each line still takes one, so breaking always moves
    // forward.
    EXPECT_EQ(text.BreakLines(1).size(), 10u) << "at least one character per line";
    EXPECT_TRUE(AddText("", {10, 10}).BreakLines(100).empty());
}

TEST_F(TextTest, VeryLongWordBreaksIntoFullLinesWithNothingLost) {
    std::string word;
    for (int index = 0; index < 3000; ++index) {
        word += static_cast<char>('a' + index % 26);
    }
    Text& text = AddText("start " + word + " end", {10, 10});
    const float width = 300;
    const auto lines = text.BreakLines(width);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "start");
    std::string joined;
    // Starts after "start", which stands alone because the long word begins on a new line.
    for (std::size_t index = 1; index < lines.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_LE(text.GetFont()->MeasureWidth(lines[index], 20), width);
        // The last line holds what is left over and may be short, so it has no fullness check.
        if (index + 1 < lines.size()) {
            // Full: one more character would not have fitted.
            const std::string longer = lines[index] + lines[index + 1].substr(0, 1);
            EXPECT_GT(text.GetFont()->MeasureWidth(longer, 20), width);
        }
        joined += lines[index];
    }
    // The space before "end" may be kept within a line or dropped at a break, so spaces are left
    // out of the comparison.
    std::erase(joined, ' ');
    EXPECT_EQ(joined, word + "end");
}

TEST_F(TextTest, AnEllipsisEndsTheLastLineThatFits) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog and runs off into the wood";
    Text& measure = AddText("Hi", {1000, 100});
    const float lineHeight = measure.PreferredHeight();
    const float width = static_cast<float>(measure.GetFont()->MeasureWidth("The quick brown fox", 20));
    struct Case {
        float height;
        std::size_t lines;
    };
    // Only whole lines count: a height of 2.5 lines shows two. Half a line still shows one, so the
    // text never vanishes entirely.
    for (const Case& test :
         std::vector<Case>{{lineHeight * 2, 2}, {lineHeight * 2.5F, 2}, {lineHeight / 2, 1}}) {
        SCOPED_TRACE(test.height);
        Text& text = AddText(sentence, {width, test.height});
        text.SetEllipsis(true);
        const std::vector<Platform::TextLine>& lines = text.Lines();
        ASSERT_EQ(lines.size(), test.lines);
        EXPECT_TRUE(lines.back().Text.ends_with("\u2026")) << lines.back().Text;
        EXPECT_FALSE(lines.back().Text.ends_with(" \u2026")) << "no space before the mark";
        EXPECT_LE(lines.back().Box.Width, width);
        // The ellipsis takes three bytes in UTF-8, so this cuts off exactly the mark.
        const std::string shown = lines.back().Text.substr(0, lines.back().Text.size() - 3);
        // rfind from position 0 can only match at the start, which makes this a prefix check
        // against the same line as broken without an ellipsis.
        EXPECT_EQ(text.BreakLines(width)[test.lines - 1].rfind(shown, 0), 0U) << "the line's own start";
    }
    // Text that fits is left as it is.
    Text& fits = AddText("Short", {width, lineHeight * 2});
    fits.SetEllipsis(true);
    ASSERT_EQ(fits.Lines().size(), 1U);
    EXPECT_EQ(fits.Lines()[0].Text, "Short");
}

TEST_F(TextTest, LinesAreAlignedInRectAndBecomeOneQuadEach) {
    Text& text = AddText("Hi\nHello there", {400, 200});
    text.SetAlignment(Platform::TextAnchor::MiddleCenter);
    const auto& lines = text.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const float lineHeight = static_cast<float>(text.GetFont()->LineHeight(20));
    EXPECT_EQ(lines[0].Text, "Hi");
    EXPECT_FLOAT_EQ(lines[0].Box.Center().x, 0);
    EXPECT_FLOAT_EQ(lines[1].Box.Center().x, 0);
    // Two lines centred on the origin reach one line height above it and one below. Box.Y is the
    // lower edge and Max().y the upper.
    EXPECT_FLOAT_EQ(lines[0].Box.Max().y, lineHeight);
    EXPECT_FLOAT_EQ(lines[1].Box.Y, -lineHeight);

    const auto& mesh = text.GetModifiedMesh();
    // Four vertices for each of the two lines, the first being the lower left corner of the first
    // line's box.
    EXPECT_EQ(mesh.VertexCount(), 8u);
    EXPECT_EQ(mesh.Positions[0], glm::vec3(lines[0].Box.X, lines[0].Box.Y, 0));
}

} // namespace
} // namespace Testing

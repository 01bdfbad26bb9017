/*
 * Sets sizes and ratios on fitter components and checks the rectangle that results. The content
 * fitter takes its size from layout values on the same object, and a Step runs before that size is
 * read. The aspect fitter's modes are checked straight after the setters, without a Step; a
 * separate test lets a marked layout pass bring it in line with a resized parent.
 */
#include "Platform/UI/AspectRatioFitter.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UiFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace Testing {
namespace {

using Platform::AspectRatioFitter;
using Platform::ContentSizeFitter;
using Platform::GameObject;

using FitterTest = UiFixture;

TEST_F(FitterTest, ContentSizeFitterTakesMinimumOrPreferredSize) {
    struct Case {
        ContentSizeFitter::FitMode mode;
        glm::vec2 expected;
    };
    const std::vector<Case> cases = {
        {ContentSizeFitter::FitMode::PreferredSize, {120, 45}},
        {ContentSizeFitter::FitMode::MinSize, {30, 15}},
        {ContentSizeFitter::FitMode::Unconstrained, {10, 10}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        // A new object for each mode, starting at 10 × 10, so no size carries over; Unconstrained
        // must leave exactly that.
        GameObject& object = AddRect(_canvasObject, "Fitted", {10, 10});
        auto& element = object.AddComponent<Platform::LayoutElement>();
        element.SetMinWidth(30);
        element.SetPreferredWidth(120);
        element.SetMinHeight(15);
        element.SetPreferredHeight(45);
        auto& fitter = object.AddComponent<ContentSizeFitter>();
        fitter.SetHorizontalFit(test.mode);
        fitter.SetVerticalFit(test.mode);
        Step();
        EXPECT_EQ(RectOf(object).GetRect().Size(), test.expected);
    }
}

TEST_F(FitterTest, ContentSizeFitterGrowsListToItsChildren) {
    GameObject& content = AddRect(_canvasObject, "Content", {300, 0});
    auto& group = content.AddComponent<Platform::VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    group.SetSpacing(4);
    group.SetPadding({0, 0, 6, 6});
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Platform::Text*> texts;
    for (const char* line : {"One", "Two words", "Three whole words"}) {
        GameObject& item = AddRect(content, line, {0, 0});
        auto& text = item.AddComponent<Platform::Text>();
        text.SetText(line);
        texts.push_back(&text);
    }
    Step();
    const float lineHeight = static_cast<float>(texts[0]->GetFont()->LineHeight(texts[0]->FontSize()));
    // Top padding, three lines, two gaps of 4 and bottom padding: a line height of 20 would give 6
    // + 60 + 8 + 6 = 80.
    EXPECT_FLOAT_EQ(RectOf(content).GetRect().Height, 6 + 3 * lineHeight + 2 * 4 + 6);

    // The line break adds a fourth line but no item, so there are still two gaps; changing the
    // text must be enough to bring a new layout.
    texts[2]->SetText("Three whole words\nand a second line");
    Step();
    EXPECT_FLOAT_EQ(RectOf(content).GetRect().Height, 6 + 4 * lineHeight + 2 * 4 + 6);
}

TEST_F(FitterTest, AspectRatioFitterModes) {
    using Mode = AspectRatioFitter::AspectMode;
    struct Case {
        Mode mode;
        // Width divided by height. Ratio 1 in the parent fits as 200 × 200 and envelops as 400 ×
        // 400. The last case asks for 0 and expects 3 wide by 3000 high, so the ratio is held at a
        // minimum of 0.001.
        float ratio;
        glm::vec2 start;
        glm::vec2 expected;
    };
    // The parent is 400 × 200.
    const std::vector<Case> cases = {
        {Mode::None, 2, {50, 60}, {50, 60}},
        {Mode::WidthControlsHeight, 2, {300, 60}, {300, 150}},
        {Mode::HeightControlsWidth, 2, {50, 100}, {200, 100}},
        {Mode::FitInParent, 1, {50, 60}, {200, 200}},
        {Mode::FitInParent, 4, {50, 60}, {400, 100}},
        {Mode::EnvelopeParent, 1, {50, 60}, {400, 400}},
        {Mode::EnvelopeParent, 4, {50, 60}, {800, 200}},
        {Mode::WidthControlsHeight, 0, {3, 60}, {3, 3000}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.mode) << " ratio " << test.ratio);
        GameObject& parent = AddRect(_canvasObject, "Parent", {400, 200});
        GameObject& object = AddRect(parent, "Fitted", test.start);
        auto& fitter = object.AddComponent<AspectRatioFitter>();
        fitter.SetAspectRatio(test.ratio);
        fitter.SetAspectMode(test.mode);
        const glm::vec2 size = RectOf(object).GetRect().Size();
        EXPECT_NEAR(size.x, test.expected.x, 0.01f);
        EXPECT_NEAR(size.y, test.expected.y, 0.01f);
        if (test.mode == Mode::FitInParent || test.mode == Mode::EnvelopeParent) {
            // The object's local position moves its centre into the parent's coordinates, where
            // the two centres must coincide.
            EXPECT_EQ(RectOf(object).GetRect().Center() + glm::vec2(RectOf(object).LocalPosition()),
                      RectOf(parent).GetRect().Center());
        }
    }
}

TEST_F(FitterTest, AspectRatioFitterFollowsParentResizeInLayoutPass) {
    GameObject& parent = AddRect(_canvasObject, "Parent", {400, 200});
    GameObject& object = AddRect(parent, "Fitted", {10, 10});
    auto& fitter = object.AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // Comes after the mode was set, so a fit made for 400 × 200 is out of date. At 100 × 300 the
    // width is the limit, and the default ratio gives 100 × 100.
    RectOf(parent).SetSizeDelta({100, 300});
    Platform::LayoutRebuilder::MarkLayoutForRebuild(RectOf(object));
    Step();
    EXPECT_EQ(RectOf(object).GetRect().Size(), glm::vec2(100, 100));
}

} // namespace
} // namespace Testing

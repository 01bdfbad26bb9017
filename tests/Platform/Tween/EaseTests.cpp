/*
 * Pins the easing functions and animation curves to known numbers within small tolerances. The
 * first test walks the enum by number, so it relies on the curves being numbered from zero without
 * gaps up to Custom. The numbering itself is fixed by a test of its own, and the keyframe test
 * covers the three ways to build a curve.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Tween/AnimationCurve.h"
#include "Platform/Tween/Ease.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Platform::Ease;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Custom ends the range and is left out, since it stands for a curve supplied by the caller.
    for (int number = 0; number < static_cast<int>(Ease::Custom); ++number) {
        SCOPED_TRACE(number);
        EXPECT_NEAR(Platform::Evaluate(static_cast<Ease>(number), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Platform::Evaluate(static_cast<Ease>(number), 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, CurvesMatchTheirFormulasAtSamplePoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out curves are sampled at 0.25 because their halves meet in the middle, where the
    // value says little about the shape. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125. Back and elastic
    // curves leave the range 0 to 1 on purpose. OutBounce has two samples on different arcs:
    // 7.5625 * 0.2^2 = 0.3025 lies on the first.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Platform::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, StoredNumbersNameTheCurves) {
    // Inserting or reordering an enumerator shifts these numbers and fails here.
    EXPECT_EQ(static_cast<int>(Ease::InSine), 1);
    EXPECT_EQ(static_cast<int>(Ease::InOutQuad), 6);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 22);
    EXPECT_EQ(static_cast<int>(Ease::InBack), 25);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 30);
    EXPECT_EQ(static_cast<int>(Ease::Custom), 31);
    // The valid range includes Custom, so passing this check does not mean that the number has a
    // formula.
    EXPECT_TRUE(Platform::IsValidEase(31));
    EXPECT_FALSE(Platform::IsValidEase(32));
    EXPECT_FALSE(Platform::IsValidEase(-1));
}

TEST(AnimationCurveTest, KeyframesJoinSmoothlyAndHoldTheirEnds) {
    // The later key is given first, so the result must not depend on the order of the list. Zero
    // tangents give 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625. Outside the keys the
    // curve holds its end values.
    const Platform::AnimationCurve flat({{1, 1, 0, 0}, {0, 0, 0, 0}});
    const Platform::AnimationCurve straight;
    const Platform::AnimationCurve squared([](float t) { return t * t; });
    struct Case {
        const Platform::AnimationCurve* curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {&flat, 0.5f, 0.5f}, {&flat, 0.25f, 0.15625f}, {&flat, -1.0f, 0.0f},
        {&flat, 2.0f, 1.0f}, {&straight, 0.3f, 0.3f},  {&squared, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-6f);
    }
    // The argument types are spelled out to pick the constructor. An empty key list and an empty
    // function are refused with different exceptions.
    EXPECT_THROW(Platform::AnimationCurve(std::vector<Platform::Keyframe>{}), Platform::ArgumentException);
    EXPECT_THROW(Platform::AnimationCurve(std::function<float(float)>{}), Platform::ArgumentNullException);
}

} // namespace
} // namespace Testing

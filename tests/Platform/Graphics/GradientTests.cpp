/*
 * Checks how a gradient mixes its colour and alpha keys, and how VertexHelper gathers vertices and
 * indices before copying them into a mesh.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Gradient.h"
#include "Platform/Graphics/VertexHelper.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace Testing {
namespace {

using Platform::Color;
using Platform::Gradient;
using Platform::GradientMode;

TEST(GradientTest, EvaluatesBlendedAndFixedKeys) {
    Gradient gradient;
    // The colour keys are given latest first, so correct results require ordering them by time:
    // red at 0, blue at 1.
    gradient.SetKeys({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case {
        GradientMode mode;
        float time;
        Color expected;
    };
    // At 0.25, Blend gives 0.75 red, 0.25 blue and alpha 0.75, while Fixed takes the next key, at
    // 1. Times outside the keys use the nearest end.
    const std::vector<Case> cases = {
        {GradientMode::Blend, -1.0f, {1, 0, 0, 1}}, {GradientMode::Blend, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
        {GradientMode::Blend, 1.0f, {0, 0, 1, 0}},  {GradientMode::Blend, 7.0f, {0, 0, 1, 0}},
        {GradientMode::Fixed, 0.0f, {1, 0, 0, 1}},  {GradientMode::Fixed, 0.25f, {0, 0, 1, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "time " << test.time);
        gradient.SetMode(test.mode);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(gradient.Evaluate(test.time), test.expected, 1e-5f)));
    }
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color(1, 1, 1, 1));
}

TEST(VertexHelperTest, FillsMeshFromQuadsAndRefusesTrianglesPastTheVertices) {
    Platform::VertexHelper helper;
    helper.AddUIVertexQuad({});
    // One quad adds vertices 0 to 3, so index 4 is refused and must leave nothing in the index
    // list.
    EXPECT_THROW(helper.AddTriangle(0, 1, 4), Platform::ArgumentOutOfRangeException);
    helper.AddTriangle(0, 1, 3);
    Platform::Mesh mesh;
    helper.FillMesh(mesh);
    EXPECT_EQ(mesh.VertexCount(), 4u);
    EXPECT_EQ(mesh.Indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0, 0, 1, 3}));
}

} // namespace
} // namespace Testing

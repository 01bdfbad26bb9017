#include "Platform/Graphics/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LinearGradient.h"
#include "Platform/UI/RadialGradient.h"
#include "Platform/UI/Shadow.h"
#include "UiFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace Testing {
namespace {

using Platform::Color32;
using Platform::GameObject;
using Platform::Image;

class MeshEffectTest : public UiFixture {
protected:
    // A white 100 × 100 image centred on its origin: corners at ±50.
    Image& AddImage() {
        GameObject& object = AddRect(_canvasObject, "Image", {100, 100});
        return object.AddComponent<Image>();
    }
};

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Purple{128, 0, 128, 255};

TEST_F(MeshEffectTest, LinearGradientColoursVerticesByDirection) {
    struct Case {
        float angle;
        // Bottom-left, top-left, top-right, bottom-right.
        std::vector<Color32> expected;
    };
    const std::vector<Case> cases = {
        {0, {Red, Blue, Blue, Red}},
        {90, {Blue, Blue, Red, Red}},
        {180, {Blue, Red, Red, Blue}},
        {45, {Purple, Blue, Purple, Red}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.angle);
        Image& image = AddImage();
        auto& gradient = image.GetGameObject().AddComponent<Platform::LinearGradient>();
        gradient.SetColor1({1, 0, 0, 1});
        gradient.SetColor2({0, 0, 1, 1});
        gradient.SetAngle(test.angle);
        EXPECT_EQ(image.GetModifiedMesh().Colors, test.expected);
    }
}

TEST_F(MeshEffectTest, GradientMultipliesVertexColourAndSkipsWhileDisabled) {
    Image& image = AddImage();
    image.SetColor({1, 1, 1, 0});
    auto& gradient = image.GetGameObject().AddComponent<Platform::LinearGradient>();
    gradient.SetColor1({0.5f, 1, 1, 1});
    gradient.SetColor2({0.5f, 1, 1, 1});
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{128, 255, 255, 0}))
        << "transparent stays transparent";

    gradient.SetEnabled(false);
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{255, 255, 255, 0}));
    gradient.SetEnabled(true);
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{128, 255, 255, 0}));
}

TEST_F(MeshEffectTest, RadialGradientRunsFromCentreToEdges) {
    Image& image = AddImage();
    auto& radial = image.GetGameObject().AddComponent<Platform::RadialGradient>();
    Platform::Gradient keys;
    keys.SetKeys({{{1, 0, 0}, 0}, {{0, 0, 1}, 1}}, {{1, 0}});
    radial.SetGradient(keys);

    const auto& mesh = image.GetModifiedMesh();
    constexpr int side = Platform::RadialGradient::GridCells + 1;
    ASSERT_EQ(mesh.VertexCount(), static_cast<std::size_t>(side * side));
    ASSERT_EQ(mesh.Indices.size(), static_cast<std::size_t>(Platform::RadialGradient::GridCells *
                                                            Platform::RadialGradient::GridCells * 6));
    for (std::size_t index = 0; index < mesh.VertexCount(); ++index) {
        const glm::vec3 position = mesh.Positions[index];
        if (position == glm::vec3(0, 0, 0)) {
            EXPECT_EQ(mesh.Colors[index], Red) << "centre";
        }
        if (std::abs(position.x) == 50 || std::abs(position.y) == 50) {
            EXPECT_EQ(mesh.Colors[index], Blue) << "edge at " << position.x << ", " << position.y;
        }
    }
    EXPECT_EQ(mesh.Uvs.front(), glm::vec2(0, 0));
    EXPECT_EQ(mesh.Uvs.back(), glm::vec2(1, 1));
}

TEST_F(MeshEffectTest, ShadowDrawsOffsetCopyBeneathGraphic) {
    Image& image = AddImage();
    image.SetColor({1, 1, 1, 0.5f});
    auto& shadow = image.GetGameObject().AddComponent<Platform::Shadow>();
    shadow.SetEffectColor({0.2f, 0.4f, 0.6f, 1});
    shadow.SetEffectDistance({3, -4});

    const auto& mesh = image.GetModifiedMesh();
    ASSERT_EQ(mesh.VertexCount(), 8u);
    EXPECT_EQ(mesh.Positions[0], glm::vec3(-47, -54, 0));
    EXPECT_EQ(mesh.Colors[0], (Color32{51, 102, 153, 128}));
    EXPECT_EQ(mesh.Positions[4], glm::vec3(-50, -50, 0));
    EXPECT_EQ(mesh.Colors[4], (Color32{255, 255, 255, 128}));
    EXPECT_EQ(mesh.Indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
}

TEST_F(MeshEffectTest, EffectWithoutGraphicRefusesToMarkIt) {
    GameObject& object = AddRect(_canvasObject, "Bare", {10, 10});
    auto& shadow = object.AddComponent<Platform::Shadow>();
    EXPECT_THROW(shadow.SetEffectColor({1, 0, 0, 1}), Platform::NullReferenceException);
    EXPECT_EQ(shadow.EffectColor(), Platform::Color(1, 0, 0, 1)) << "stored before the error";
}

} // namespace
} // namespace Testing

/*
 * Checks effects that rewrite the mesh of a graphic on the same object: linear and radial
 * gradients and a drop shadow. Each test sets up a graphic, adds an effect, and reads the modified
 * mesh, whose vertex colours, positions and indices are compared with worked values. Where the
 * triangles follow no simple pattern, a helper finds the colour drawn at a point by interpolating
 * within the triangle that holds it.
 */
#include "Platform/Graphics/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LinearGradient.h"
#include "Platform/UI/RadialGradient.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Shadow.h"
#include "UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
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
// Halfway between red and blue, with 127.5 rounded up to 128.
constexpr Color32 Purple{128, 0, 128, 255};

TEST_F(MeshEffectTest, LinearGradientColoursVerticesByDirection) {
    struct Case {
        float angle;
        // Bottom-left, top-left, top-right, bottom-right.
        std::vector<Color32> expected;
    };
    // The first colour lies at the bottom at angle 0 and the second at the top, and a growing
    // angle turns this direction counter-clockwise. At 45 the second colour is in the top-left
    // corner and the first in the bottom-right; the other two corners lie halfway and get the mix.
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
    // Both ends have the same colour, so each vertex gets the same factor and checking the first
    // is enough. White times 0.5 gives 128, and the alpha of 0 stays 0 whatever the gradient's own
    // alpha.
    gradient.SetColor1({0.5f, 1, 1, 1});
    gradient.SetColor2({0.5f, 1, 1, 1});
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{128, 255, 255, 0}))
        << "transparent stays transparent";

    // A disabled effect must give back the graphic's own colours, and enabling it must bring the
    // gradient back without any setter being called again.
    gradient.SetEnabled(false);
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{255, 255, 255, 0}));
    gradient.SetEnabled(true);
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{128, 255, 255, 0}));
}

TEST_F(MeshEffectTest, RadialGradientRunsFromCentreToEdges) {
    Image& image = AddImage();
    auto& radial = image.GetGameObject().AddComponent<Platform::RadialGradient>();
    Platform::Gradient keys;
    // Colour keys pair a colour with a position from 0 to 1, here red at the centre and blue at
    // the rim. The single alpha key makes it opaque throughout.
    keys.SetKeys({{{1, 0, 0}, 0}, {{0, 0, 1}, 1}}, {{1, 0}});
    radial.SetGradient(keys);

    const auto& mesh = image.GetModifiedMesh();
    // A row of cells needs one more vertex than it has cells, and each cell is drawn as two
    // triangles, hence six indices.
    constexpr int side = Platform::RadialGradient::GridCells + 1;
    ASSERT_EQ(mesh.VertexCount(), static_cast<std::size_t>(side * side));
    ASSERT_EQ(mesh.Indices.size(), static_cast<std::size_t>(Platform::RadialGradient::GridCells *
                                                            Platform::RadialGradient::GridCells * 6));
    for (std::size_t index = 0; index < mesh.VertexCount(); ++index) {
        const glm::vec3 position = mesh.Positions[index];
        if (position == glm::vec3(0, 0, 0)) {
            EXPECT_EQ(mesh.Colors[index], Red) << "centre";
        }
        // The middle of an edge is at distance 1 and the corners are further out, so positions
        // beyond the last key must keep its colour.
        if (std::abs(position.x) == 50 || std::abs(position.y) == 50) {
            EXPECT_EQ(mesh.Colors[index], Blue) << "edge at " << position.x << ", " << position.y;
        }
    }
    // The finer grid must still span the whole texture from corner to corner.
    EXPECT_EQ(mesh.Uvs.front(), glm::vec2(0, 0));
    EXPECT_EQ(mesh.Uvs.back(), glm::vec2(1, 1));
}

// The colour the renderer draws at `point`: the vertex colours of the
// triangle holding it, interpolated.
std::optional<glm::vec4> ColourAt(const Platform::Mesh& mesh, glm::vec2 point) {
    // Written as first + 2 < size because size - 2 would wrap around for an empty index list.
    for (std::size_t first = 0; first + 2 < mesh.Indices.size(); first += 3) {
        const std::uint32_t index[3] = {mesh.Indices[first], mesh.Indices[first + 1],
                                        mesh.Indices[first + 2]};
        const glm::vec2 a(mesh.Positions[index[0]]), b(mesh.Positions[index[1]]), c(mesh.Positions[index[2]]);
        // Twice the signed area of the triangle. Dividing by it, sign included, makes the weights
        // below come out alike for either winding.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // Slivers without area would cause a division by zero, and they draw nothing.
        if (std::abs(area) < 1e-6f) {
            continue;
        }
        const float u = ((point.x - a.x) * (c.y - a.y) - (c.x - a.x) * (point.y - a.y)) / area;
        const float v = ((b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y)) / area;
        // Points on an edge count as inside, so a point on a shared edge takes its colour from the
        // first triangle that touches it.
        if (u < 0 || v < 0 || u + v > 1) {
            continue;
        }
        const auto colour = [&](int corner) {
            const Color32 value = mesh.Colors[index[corner]];
            return glm::vec4(value.R, value.G, value.B, value.A);
        };
        // The three weights sum to 1: at corner a both u and v are 0, which leaves its colour
        // alone.
        return colour(0) * (1 - u - v) + colour(1) * u + colour(2) * v;
    }
    return std::nullopt;
}

TEST_F(MeshEffectTest, RadialGradientFollowsTheEllipseOverARoundedShape) {
    // A rounded card's mesh is a fan and edge slivers, not quads: the glow
    // must still be red at the centre and blend halfway out.
    GameObject& object = AddRect(_canvasObject, "Card", {100, 100});
    auto& card = object.AddComponent<Platform::RoundedImage>();
    card.SetRadius(20);
    auto& radial = object.AddComponent<Platform::RadialGradient>();
    Platform::Gradient keys;
    keys.SetKeys({{{1, 0, 0}, 0}, {{0, 0, 1}, 1}}, {{1, 0}});
    radial.SetGradient(keys);

    const Platform::Mesh& mesh = card.GetModifiedMesh();
    struct Case {
        glm::vec2 point;
        glm::vec4 expected;
    };
    // The position is the distance over the half size of 50. At 25 that is 0.5, an even mix; at 45
    // it is 0.9, so red is about 25 and blue about 230.
    const std::vector<Case> cases = {
        {{0, 0}, {255, 0, 0, 255}},
        {{25, 0}, {128, 0, 128, 255}},
        {{0, -25}, {128, 0, 128, 255}},
        {{-45, 0}, {25, 0, 230, 255}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.point.x << ", " << test.point.y);
        const std::optional<glm::vec4> colour = ColourAt(mesh, test.point);
        ASSERT_TRUE(colour.has_value());
        for (int channel = 0; channel < 4; ++channel) {
            // Colours run straight across each triangle and only approximate the round falloff.
            // The tolerance of 40 allows for that, yet is far below the 127 that separate the
            // centre from the halfway colour.
            EXPECT_NEAR((*colour)[channel], test.expected[channel], 40) << "channel " << channel;
        }
    }
}

TEST_F(MeshEffectTest, ShadowDrawsOffsetCopyBeneathGraphic) {
    Image& image = AddImage();
    image.SetColor({1, 1, 1, 0.5f});
    auto& shadow = image.GetGameObject().AddComponent<Platform::Shadow>();
    shadow.SetEffectColor({0.2f, 0.4f, 0.6f, 1});
    shadow.SetEffectDistance({3, -4});

    const auto& mesh = image.GetModifiedMesh();
    // The copy's four vertices come first, then the image's own four. Triangles are drawn in index
    // order, so the copy ends up beneath.
    ASSERT_EQ(mesh.VertexCount(), 8u);
    // The corner (-50, -50) moved by (3, -4). The copy takes the effect colour, with its alpha
    // multiplied by the graphic's 0.5.
    EXPECT_EQ(mesh.Positions[0], glm::vec3(-47, -54, 0));
    EXPECT_EQ(mesh.Colors[0], (Color32{51, 102, 153, 128}));
    EXPECT_EQ(mesh.Positions[4], glm::vec3(-50, -50, 0));
    EXPECT_EQ(mesh.Colors[4], (Color32{255, 255, 255, 128}));
    EXPECT_EQ(mesh.Indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
}

TEST_F(MeshEffectTest, EffectWithoutGraphicRefusesToMarkIt) {
    GameObject& object = AddRect(_canvasObject, "Bare", {10, 10});
    auto& shadow = object.AddComponent<Platform::Shadow>();
    // The setter first keeps the colour and then marks the graphic on its object as changed; with
    // no graphic there, the second part throws.
    EXPECT_THROW(shadow.SetEffectColor({1, 0, 0, 1}), Platform::NullReferenceException);
    EXPECT_EQ(shadow.EffectColor(), Platform::Color(1, 0, 0, 1)) << "stored before the error";
}

} // namespace
} // namespace Testing

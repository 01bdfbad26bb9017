/*
 * A gradient effect recolours the vertices of an image's mesh, and the tests compare those colours
 * with positions worked out by hand. An angle gives a direction, which may be corrected for the
 * rectangle's aspect; a matrix built from both maps each vertex to a position, and that position
 * blends the two colours. Meshes are read through GetModifiedMesh, which reflects the image's
 * colour and the effect's state at the time of the call.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Theme.h"
#include "Platform/UI/UiFixture.h"
#include "UI/Components/UIGradient.h"
#include "UI/Components/UIGradientUtils.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace Companion {
namespace {

using Platform::Color;
using Platform::Color32;
using Platform::GameObject;
using Platform::Rect;

class UIGradientTest : public Testing::UiFixture {
protected:
    // A white image over `rect` in its own local space (pivot placed so the
    // rectangle's corner is at rect.X, rect.Y).
    Platform::Image& AddImage(const Rect& rect) {
        GameObject& object = AddRect(_canvasObject, "Image", {rect.Width, rect.Height});
        // The pivot is the origin of the local space: {-50, -50, 100, 100} gives 0.5, {0, 0, 200,
        // 100} gives 0. A side of length 0 takes 0.5 to avoid dividing by zero.
        RectOf(object).SetPivot(
            {rect.Width > 0 ? -rect.X / rect.Width : 0.5F, rect.Height > 0 ? -rect.Y / rect.Height : 0.5F});
        return object.AddComponent<Platform::Image>();
    }
};

// The colour at position 1, so with an angle of 0 it is at the top; To sits at position 0.
constexpr Color From{1, 0, 0, 1};
constexpr Color To{0, 0, 1, 1};

// The gradient colour at position t, as the effect writes it on white.
Color32 At(float t) {
    // Corners can lie outside 0 to 1, such as −0.2071 at 45°, and then take the plain end colour.
    const float clamped = std::clamp(t, 0.0F, 1.0F);
    return Color32::FromColor(To + (From - To) * clamped);
}

struct GradientCase {
    const char* Name;
    Rect Bounds;
    // In degrees: 0 runs from bottom to top, 90 from left to right.
    float Angle;
    bool RatioIgnored;
    // Gradient positions before the clamp at the bottom-left, top-left,
    // top-right and bottom-right corners.
    std::vector<float> Positions;
};

TEST_F(UIGradientTest, CornersTakeTheGradientColourOfTheirPlace) {
    // Sine and cosine of 45°, about 0.7071.
    const float s = std::sqrt(0.5F);
    // The 2:1 rectangle's direction at 45° once its aspect is corrected.
    const glm::vec2 corrected = glm::normalize(glm::vec2(s * 0.5F, s));
    // The direction's x goes with the height v and its y with the width u, since 0° means upwards.
    // At 45° the bottom-left corner gets 0.5 − 0.7071 / 2 − 0.7071 / 2 = −0.2071; with the
    // corrected direction it gets 0.5 − 0.447 / 2 − 0.894 / 2, about −0.171.
    const auto position = [](glm::vec2 dir, float u, float v) {
        return 0.5F + dir.x * (v - 0.5F) + dir.y * (u - 0.5F);
    };
    const GradientCase cases[] = {
        {"0°: to at the bottom, from at the top", {-50, -50, 100, 100}, 0, true, {0, 1, 1, 0}},
        {"90°: to at the left, from at the right", {-50, -50, 100, 100}, 90, true, {0, 0, 1, 1}},
        {"45° on a square", {-50, -50, 100, 100}, 45, true, {0.5F - s, 0.5F, 0.5F + s, 0.5F}},
        {"45° on 2:1, ratio ignored", {-100, -50, 200, 100}, 45, true, {-0.2071F, 0.5F, 1.2071F, 0.5F}},
        {"45° on 2:1, aspect corrected",
         {-100, -50, 200, 100},
         45,
         false,
         {position(corrected, 0, 0), position(corrected, 0, 1), position(corrected, 1, 1),
          position(corrected, 1, 0)}},
        {"45° on 2:1 away from the origin", {0, 0, 200, 100}, 45, true, {-0.2071F, 0.5F, 1.2071F, 0.5F}},
    };
    for (const GradientCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Platform::Image& image = AddImage(test.Bounds);
        // Confirms the pivot arithmetic in AddImage; the expected positions hold only for exactly
        // these bounds.
        ASSERT_EQ(image.GetRectTransform().GetRect(), test.Bounds);
        auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
        gradient.SetAngle(test.Angle);
        gradient.SetRatioIgnored(test.RatioIgnored);
        gradient.SetGradient(From, To);

        // The position is worked out here from the same helpers, so a failure shows whether the
        // geometry or the colouring is off.
        glm::vec2 dir = UIGradientUtils::RotationDirection(test.Angle);
        if (!test.RatioIgnored) {
            dir = UIGradientUtils::CompensateAspectRatio(test.Bounds, dir);
        }
        const UIGradientUtils::Matrix2x3 matrix = UIGradientUtils::LocalPositionMatrix(test.Bounds, dir);
        const Platform::Mesh& mesh = image.GetModifiedMesh();
        // The loop indexes four corners, so any other count has to stop the test first.
        ASSERT_EQ(mesh.VertexCount(), 4U);
        for (std::size_t corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(corner);
            // The mapped point's y is the position along the gradient.
            EXPECT_NEAR((matrix * glm::vec2(mesh.Positions[corner])).y, test.Positions[corner], 1e-4F);
            EXPECT_EQ(mesh.Colors[corner], At(test.Positions[corner]));
        }
    }
    EXPECT_NEAR(corrected.x, 0.447F, 1e-3F);
    EXPECT_NEAR(corrected.y, 0.894F, 1e-3F);
}

TEST_F(UIGradientTest, MultipliesTheVertexColourAndKeepsTransparentVerticesTransparent) {
    Platform::Image& image = AddImage({-50, -50, 100, 100});
    image.SetColor({1, 1, 1, 0});
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    // Both ends have the same colour, so a vertex's place does not matter and only the
    // multiplication shows.
    gradient.SetGradient({1, 0.5F, 0, 1}, {1, 0.5F, 0, 1});
    for (const Color32& color : image.GetModifiedMesh().Colors) {
        // 0.5 × 255 = 127.5 is rounded to 128, and the image's alpha of 0 wins over the gradient's
        // 1.
        EXPECT_EQ(color, (Color32{255, 128, 0, 0}));
    }
    image.SetColor({0.5F, 1, 1, 1});
    // Red is now halved by the image and green by the gradient, so both come to 128.
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{128, 128, 0, 255}));
}

TEST_F(UIGradientTest, EmptyRectangleLeavesTheVerticesAsTheyAre) {
    // No area at all, no width, and no height: in each case a position across the rectangle would
    // need a division by zero.
    for (const Rect bounds : {Rect{0, 0, 0, 0}, Rect{0, 0, 0, 100}, Rect{0, 0, 100, 0}}) {
        SCOPED_TRACE(bounds.Width);
        Platform::Image& image = AddImage(bounds);
        image.SetColor({0.2F, 0.4F, 0.6F, 1});
        auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
        gradient.SetRatioIgnored(false);
        gradient.SetGradient(From, To);
        for (const Color32& color : image.GetModifiedMesh().Colors) {
            EXPECT_EQ(color, Color32::FromColor({0.2F, 0.4F, 0.6F, 1}));
        }
    }
    // The aspect cannot be formed with a width of 0, and the result is the zero vector instead of
    // an infinite or undefined direction.
    EXPECT_EQ(UIGradientUtils::CompensateAspectRatio({0, 0, 0, 10}, {1, 0}), glm::vec2(0.0F));
}

TEST_F(UIGradientTest, SetGradientWithoutAGraphicStoresTheColoursAndThrows) {
    GameObject& object = AddRect(_canvasObject, "Bare", {10, 10});
    auto& gradient = object.AddComponent<UIGradient>();
    EXPECT_THROW(gradient.SetGradient(From, To), Platform::NullReferenceException);
    // The colours are stored before the exception leaves, so a caller that catches it finds them
    // set.
    EXPECT_EQ(gradient.Gradient(), std::make_pair(From, To));
    gradient.SetAngle(90); // authoring before the graphic exists is fine
}

TEST_F(UIGradientTest, DisabledGradientLeavesTheMeshAlone) {
    Platform::Image& image = AddImage({-50, -50, 100, 100});
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.SetGradient(From, To);
    // The first vertex is the bottom-left corner, where the gradient puts To, so white would mean
    // the effect did not run.
    EXPECT_NE(image.GetModifiedMesh().Colors[0], (Color32{255, 255, 255, 255}));
    gradient.SetEnabled(false);
    // The mesh comes back in the image's own white, so the tint is not left behind in the
    // vertices.
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Color32{255, 255, 255, 255}));
}

TEST_F(UIGradientTest, TintsEveryVertexOfARoundedImage) {
    auto& image = AddRect(_canvasObject, "Card", {200, 100}).AddComponent<Platform::RoundedImage>();
    image.SetRadius(Platform::Theme::Radius::Card);
    auto& gradient = image.GetGameObject().AddComponent<UIGradient>();
    gradient.SetGradient(From, To);
    const Platform::Mesh& mesh = image.GetModifiedMesh();
    for (std::size_t index = 0; index < mesh.VertexCount(); ++index) {
        // The card is 100 high around its centre, so local y from −50 to 50 becomes 0 to 1. At the
        // default angle only the height counts, also for vertices on the rounded corners.
        const float v = (mesh.Positions[index].y + 50) / 100;
        const Color32 expected = At(v);
        // One step of tolerance, because the position is computed here by another route and may
        // round differently. Green is 0 in both colours and is not compared.
        EXPECT_NEAR(mesh.Colors[index].R, expected.R, 1);
        EXPECT_NEAR(mesh.Colors[index].B, expected.B, 1);
    }
}

} // namespace
} // namespace Companion

/*
 * Checks the meshes that rounded images and soft shadows draw, then the fonts, line heights and
 * icon glyphs that the theme helpers give to text. The geometry tests add a component under the
 * fixture's canvas, set its shape and read GetModifiedMesh. The edge checks pick vertices by
 * alpha, 255 for solid and 0 for fully faded, and measure their distance to an ideal rounded
 * rectangle, so they don't depend on vertex order. Rectangles are pivoted at their centre, so mesh
 * positions can be measured from the origin directly.
 */
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/UI/RoundedGeometry.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/SoftShadow.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"
#include "Platform/UI/Typography.h"
#include "UiFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Testing {
namespace {

using Platform::GameObject;
using Platform::Mesh;
using Platform::RoundedImage;

// Distance from `point` to the edge of the rounded rectangle centred at the
// origin (negative inside).
float SignedDistance(glm::vec2 point, glm::vec2 half, float radius) {
    // Folds the point into one quadrant and measures it from the centre of the corner's arc. With
    // half {50, 25} and radius 10, the point {50, 0} gives q = {10, -15}, a length of 10 and a
    // distance of 0: on the edge.
    const glm::vec2 q = glm::abs(point) - half + radius;
    // The min term counts only where both parts of q are negative, where the length is 0. For the
    // origin in the same example q = {-40, -15}, so the result is -15 - 10 = -25, the depth below
    // the nearer side.
    return glm::length(glm::max(q, glm::vec2(0.0F))) + std::min(std::max(q.x, q.y), 0.0F) - radius;
}

struct Extent {
    // The range starts inverted so that the first matching vertex sets both ends. If no vertex has
    // the wanted alpha, the huge values remain and the EXPECT_NEAR checks fail instead of passing
    // on an empty set.
    float Inner = std::numeric_limits<float>::max();
    float Outer = std::numeric_limits<float>::lowest();
};

// The nearest and farthest signed distances of the mesh's vertices with
// the given alpha.
Extent DistancesOf(const Mesh& mesh, glm::vec2 half, float radius, std::uint8_t alpha) {
    Extent extent;
    for (std::size_t index = 0; index < mesh.VertexCount(); ++index) {
        if (mesh.Colors[index].A != alpha) {
            continue;
        }
        const float distance = SignedDistance(glm::vec2(mesh.Positions[index]), half, radius);
        extent.Inner = std::min(extent.Inner, distance);
        extent.Outer = std::max(extent.Outer, distance);
    }
    return extent;
}

class RoundedImageTest : public UiFixture {
protected:
    RoundedImage& Add(glm::vec2 size, float radius) {
        auto& image = AddRect(_canvasObject, "Rounded", size).AddComponent<RoundedImage>();
        image.SetRadius(radius);
        return image;
    }
};

struct ShapeCase {
    const char* Name;
    glm::vec2 Size;
    float Radius;
    // The radius expected after limiting to half the shorter side: a 200 by 40 shape asked for 500
    // gets 20.
    float DrawnRadius;
};

TEST_F(RoundedImageTest, FilledShapeFollowsItsRoundedEdgeWithAHalfPixelFadeEachSide) {
    const ShapeCase cases[] = {
        {"card", {984, 500}, Platform::Theme::Radius::Card, 32},
        {"pill", {600, 120}, Platform::Theme::Radius::Pill, 60},
        {"circle", {96, 96}, Platform::Theme::Radius::Pill, 48},
        {"radius past half the side", {200, 40}, 500, 20},
        {"square corners", {100, 50}, 0, 0},
    };
    for (const ShapeCase& test : cases) {
        SCOPED_TRACE(test.Name);
        RoundedImage& image = Add(test.Size, test.Radius);
        image.SetColor({1, 0, 0, 1});
        const Mesh& mesh = image.GetModifiedMesh();
        const glm::vec2 half = test.Size * 0.5F;
        // Scale 1: one unit is one pixel.
        const Extent opaque = DistancesOf(mesh, half, test.DrawnRadius, 255);
        const Extent clear = DistancesOf(mesh, half, test.DrawnRadius, 0);
        // Only the outer limit is checked, since a filled shape may have solid vertices anywhere
        // further in.
        EXPECT_NEAR(opaque.Outer, -0.5F, 0.01F);
        // Square corners keep their mitre (only corner vertices): the
        // fade's corner lies half a pixel out on both axes.
        const float corner = test.DrawnRadius > 0 ? 0.5F : std::sqrt(0.5F);
        // Inner and Outer must agree, which puts all clear vertices on a single ring. For square
        // corners that ring's vertices are 0.5 out on both axes, so their distance is the
        // diagonal, about 0.707.
        EXPECT_NEAR(clear.Inner, corner, 0.01F);
        EXPECT_NEAR(clear.Outer, corner, 0.01F);
        EXPECT_EQ(mesh.Indices.size() % 3, 0U);
        // Every triangle is wound the same way (none folds over).
        for (std::size_t index = 0; index < mesh.Indices.size(); index += 3) {
            const glm::vec2 a(mesh.Positions[mesh.Indices[index]]);
            const glm::vec2 b(mesh.Positions[mesh.Indices[index + 1]]);
            const glm::vec2 c(mesh.Positions[mesh.Indices[index + 2]]);
            // Twice the triangle's signed area, positive when a, b, c run counter-clockwise with y
            // up. The small tolerance lets triangles of zero area through.
            const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GE(cross, -1e-3F) << "triangle " << index / 3;
        }
    }
}

TEST_F(RoundedImageTest, ArcsGetMoreSegmentsAsTheyGrowAndSquareCornersNone) {
    EXPECT_EQ(Platform::RoundedGeometry::SegmentsFor(0), 0);
    int previous = 0;
    for (const float radius : {2.0F, 24.0F, 60.0F, 540.0F}) {
        // The count is per quarter circle: one segment spans (π/2)/n, and the gap check uses half
        // of that angle. At radius 24, five segments leave a gap of about 0.30 and six about 0.21,
        // so at least six are needed.
        const int segments = Platform::RoundedGeometry::SegmentsFor(radius);
        EXPECT_GT(segments, previous) << radius;
        // The gap between arc and chord stays under a quarter pixel.
        EXPECT_LT(radius * (1 - std::cos(std::numbers::pi_v<float> / 4 / static_cast<float>(segments))),
                  0.25F);
        previous = segments;
    }
}

TEST_F(RoundedImageTest, OutlineDrawsOnlyABandInsideTheEdge) {
    RoundedImage& image = Add({400, 120}, Platform::Theme::Radius::Pill);
    image.SetOutlineWidth(Platform::Theme::Size::OutlineWidth);
    const Mesh& mesh = image.GetModifiedMesh();
    const Extent opaque = DistancesOf(mesh, {200, 60}, 60, 255);
    const Extent clear = DistancesOf(mesh, {200, 60}, 60, 0);
    // Going inwards, alpha rises from 0 at +0.5 to full at -0.5, stays full to -2.5 and is back to
    // 0 at -3.5. The two fades are thus centred on the edge and on a line three units inside it.
    EXPECT_NEAR(opaque.Inner, -2.5F, 0.01F);
    EXPECT_NEAR(opaque.Outer, -0.5F, 0.01F);
    EXPECT_NEAR(clear.Inner, -3.5F, 0.01F);
    EXPECT_NEAR(clear.Outer, 0.5F, 0.01F);
    EXPECT_TRUE(std::none_of(mesh.Positions.begin(), mesh.Positions.end(), [](const glm::vec3& position) {
        return position == glm::vec3(0.0F);
    })) << "no fill from the centre";
}

TEST_F(RoundedImageTest, SpriteShowsThroughTheShapeWithinItsUvRect) {
    auto texture = Platform::Texture2D::Create(200, 100);
    RoundedImage& image = Add({100, 100}, 20);
    image.SetSprite(Platform::Sprite::Create(texture, {100, 0, 100, 100}));
    const Mesh& mesh = image.GetModifiedMesh();
    ASSERT_FALSE(mesh.Uvs.empty());
    for (std::size_t index = 0; index < mesh.VertexCount(); ++index) {
        const glm::vec2 position(mesh.Positions[index]);
        // The sprite is the right half of the texture, so u runs from 0.5 to 1. Faded vertices lie
        // half a unit outside the rectangle and must be clamped: x = -50.5 gives -0.005, which
        // becomes 0 and u = 0.5, not a sample from the left half.
        const glm::vec2 inside = glm::clamp((position + 50.0F) / 100.0F, glm::vec2(0.0F), glm::vec2(1.0F));
        EXPECT_NEAR(mesh.Uvs[index].x, 0.5F + inside.x * 0.5F, 1e-5F);
        EXPECT_NEAR(mesh.Uvs[index].y, inside.y, 1e-5F);
    }
    EXPECT_EQ(image.MainTexture().Get(), texture.get());
}

TEST_F(RoundedImageTest, EmptyRectangleAndBadValuesDrawNothingAndKeepTheShape) {
    RoundedImage& image = Add({0, 50}, Platform::Theme::Radius::Pill);
    EXPECT_EQ(image.GetModifiedMesh().VertexCount(), 0U);
    image.SetRadius(std::numeric_limits<float>::quiet_NaN());
    image.SetOutlineWidth(std::numeric_limits<float>::infinity());
    // Non-finite values are refused by the setters, so the radius set earlier and the initial
    // outline width of 0 survive.
    EXPECT_EQ(image.Radius(), Platform::Theme::Radius::Pill);
    EXPECT_EQ(image.OutlineWidth(), 0);
}

TEST_F(RoundedImageTest, EdgeStaysOneScreenPixelWideWhenTheCanvasScales) {
    RoundedImage& image = Add({300, 100}, 24);
    EXPECT_NEAR(DistancesOf(image.GetModifiedMesh(), {150, 50}, 24, 0).Outer, 0.5F, 0.01F);
    // Half the width and half the height give a scale of 0.5, so half a pixel of fade becomes one
    // unit. Nothing is set on the image in between: the change of scale alone must lead to a new
    // mesh.
    _canvas->SetScreenSize({540, 1200});
    EXPECT_NEAR(DistancesOf(image.GetModifiedMesh(), {150, 50}, 24, 0).Outer, 1.0F, 0.01F)
        << "one screen pixel is two units";
}

TEST_F(RoundedImageTest, SoftShadowFadesAroundTheMovedShapeInTheThemeColour) {
    GameObject& object = AddRect(_canvasObject, "Shadow", {400, 200});
    auto& shadow = object.AddComponent<Platform::SoftShadow>();
    shadow.SetRadius(Platform::Theme::Radius::Card);
    EXPECT_FALSE(shadow.RaycastTarget());
    EXPECT_EQ(shadow.Offset(), Platform::Theme::Elevation::Offset);
    const Mesh& mesh = shadow.GetModifiedMesh();
    const float blur = Platform::Theme::Elevation::Blur;
    const Platform::Color32 core = Platform::Color32::FromColor(Platform::Theme::Colors::Shadow);
    // A core alpha of 0 would let a wholly clear mesh pass the ring and core checks below, so the
    // value is pinned first.
    ASSERT_EQ(core.A, 77);
    float farthest = 0;
    for (std::size_t index = 0; index < mesh.VertexCount(); ++index) {
        // The shadow's offset is part of its vertices, so it is taken off before measuring against
        // a centred shape.
        const glm::vec2 moved = glm::vec2(mesh.Positions[index]) - Platform::Theme::Elevation::Offset;
        const float distance = SignedDistance(moved, {200, 100}, 32);
        farthest = std::max(farthest, distance);
        EXPECT_EQ(mesh.Colors[index].R, 0);
        EXPECT_LE(mesh.Colors[index].A, core.A);
        // The blur straddles the edge, half outside and half inside. Vertices between the two
        // limits only have to stay at or below the core's alpha.
        if (distance >= blur * 0.5F - 0.01F) {
            EXPECT_EQ(mesh.Colors[index].A, 0) << "the outer ring fades out";
        }
        if (distance <= -blur * 0.5F + 0.01F) {
            EXPECT_EQ(mesh.Colors[index].A, core.A) << "the core keeps the colour";
        }
    }
    EXPECT_NEAR(farthest, blur * 0.5F, 0.01F);
}

TEST_F(RoundedImageTest, TextStylesGiveInterFacesAndExactLineHeights) {
    namespace Theme = Platform::Theme;
    struct StyleCase {
        Theme::TextStyle Style;
        const char* Face;
    };
    const StyleCase cases[] = {
        {Theme::Type::Display, "Inter-Bold.otf"},    {Theme::Type::Title, "Inter-SemiBold.otf"},
        {Theme::Type::Body, "Inter-Regular.otf"},    {Theme::Type::Caption, "Inter-Regular.otf"},
        {Theme::Type::Button, "Inter-SemiBold.otf"},
    };
    for (const StyleCase& test : cases) {
        SCOPED_TRACE(test.Face);
        GameObject& object = AddRect(_canvasObject, "Text", {900, 400});
        Platform::Text& text =
            Theme::AddText(object, "Одна строка\nвторая", test.Style, Theme::Colors::Accent);
        EXPECT_TRUE(text.GetFont()->Path().ends_with(test.Face)) << text.GetFont()->Path();
        EXPECT_EQ(text.FontSize(), test.Style.Size);
        EXPECT_EQ(text.GetColor(), Theme::Colors::Accent);
        // The height comes from the style's line height, not from the font's own metrics, so two
        // lines must measure exactly twice that value.
        EXPECT_FLOAT_EQ(text.PreferredHeight(), 2.0F * static_cast<float>(test.Style.LineHeight));
        const auto& lines = text.Lines();
        ASSERT_EQ(lines.size(), 2U);
        EXPECT_FLOAT_EQ(lines[0].Box.Y - lines[1].Box.Y, static_cast<float>(test.Style.LineHeight));
    }
    EXPECT_EQ(Theme::FontFor(Theme::Weight::Bold), Theme::FontFor(Theme::Weight::Bold)) << "loaded once";
}

TEST_F(RoundedImageTest, IconTextIsOneCentredGlyphOfTheIconFont) {
    namespace Theme = Platform::Theme;
    // These cases cover each UTF-8 length: 'A' takes one byte, U+00E9 two (C3 A9), the two icons
    // three and U+1F600 four.
    EXPECT_EQ(Theme::IconText(Theme::Icons::Home), "\xEE\xA2\x8A");
    EXPECT_EQ(Theme::IconText(Theme::Icons::QrCodeScanner), "\xEF\x88\x86");
    EXPECT_EQ(Theme::IconText(U'A'), "A");
    EXPECT_EQ(Theme::IconText(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(Theme::IconText(U'\U0001F600'), "\xF0\x9F\x98\x80");

    GameObject& object = AddRect(_canvasObject, "Icon", {120, 120});
    Platform::Text& icon = Theme::AddIcon(object, Theme::Icons::Close, Theme::Size::BarIcon);
    EXPECT_TRUE(icon.GetFont()->Path().ends_with("MaterialIcons-Regular.ttf"));
    EXPECT_FALSE(icon.RaycastTarget());
    EXPECT_EQ(icon.FontSize(), 48);
    // An icon glyph is as wide as the icon is large.
    EXPECT_FLOAT_EQ(icon.PreferredWidth(), 48);
    const auto& lines = icon.Lines();
    ASSERT_EQ(lines.size(), 1U);
    // The local origin is the rectangle's centre, so a centred glyph box has its centre at 0 on
    // both axes.
    EXPECT_FLOAT_EQ(lines[0].Box.Center().x, 0);
    EXPECT_FLOAT_EQ(lines[0].Box.Center().y, 0);
}

} // namespace
} // namespace Testing

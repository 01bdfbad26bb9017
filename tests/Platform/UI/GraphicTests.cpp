/*
 * Puts images on a canvas and checks what a graphic computes from its surroundings: mesh corners,
 * texture coordinates, preferred size, inherited alpha, hit tests and clip rectangle. Results are
 * read directly from the graphic without running a frame, so they must be current whenever they
 * are asked for. Objects sit around the canvas centre, while mesh positions are relative to the
 * object's own centre.
 */
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RawImage.h"
#include "Platform/UI/RectMask2D.h"
#include "UiFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace Testing {
namespace {

using Platform::GameObject;
using Platform::Image;
using Platform::Rect;

using GraphicTest = UiFixture;

TEST_F(GraphicTest, MeshFollowsRectangleAndColourChanges) {
    GameObject& object = AddRect(_canvasObject, "Image", {100, 40});
    Image& image = object.AddComponent<Image>();
    // Vertex 2 is the top right corner, half the size from the centre: 100 × 40 gives (50, 20).
    EXPECT_EQ(image.GetModifiedMesh().Positions[2], glm::vec3(50, 20, 0));

    RectOf(object).SetSizeDelta({200, 40});
    EXPECT_EQ(image.GetModifiedMesh().Positions[2], glm::vec3(100, 20, 0)) << "rebuilt without a dirty call";

    image.SetColor({0, 1, 0, 1});
    EXPECT_EQ(image.GetModifiedMesh().Colors[0], (Platform::Color32{0, 255, 0, 255}));
    EXPECT_FALSE(image.IsVerticesDirty());
}

TEST_F(GraphicTest, GraphicOnPlainObjectGetsRectTransform) {
    GameObject& object = _canvasObject.CreateChild("Plain");
    object.GetTransform().SetLocalPosition({5, 6, 0});
    Image& image = object.AddComponent<Image>();
    // The transform is fetched anew here, since adding the image puts a RectTransform in place of
    // the plain one; the local position must survive that.
    EXPECT_NE(dynamic_cast<Platform::RectTransform*>(&object.GetTransform()), nullptr);
    EXPECT_EQ(image.GetRectTransform().LocalPosition(), glm::vec3(5, 6, 0));
    EXPECT_EQ(image.GetModifiedMesh().VertexCount(), 4u);
}

TEST_F(GraphicTest, ImageUsesSpriteSizeAndKeepsItsAspect) {
    auto texture = Platform::Texture2D::Create(256, 128);
    Image& image = AddRect(_canvasObject, "Image", {100, 100}).AddComponent<Image>();
    image.SetSprite(Platform::Sprite::Create(texture, {0, 0, 200, 100}, {0.5f, 0.5f}, 50));
    EXPECT_EQ(image.PreferredWidth(), 400);
    EXPECT_EQ(image.PreferredHeight(), 200);
    EXPECT_EQ(image.MainTexture().Get(), texture.get());

    image.SetPreserveAspect(true);
    const auto& mesh = image.GetModifiedMesh();
    // The 2:1 sprite in a 100 × 100 rectangle keeps the full width and takes a height of 50, hence
    // 25 either way.
    EXPECT_EQ(mesh.Positions[0], glm::vec3(-50, -25, 0));
    EXPECT_EQ(mesh.Positions[2], glm::vec3(50, 25, 0));
    EXPECT_FLOAT_EQ(mesh.Uvs[2].x, 200.0f / 256);
    EXPECT_FLOAT_EQ(mesh.Uvs[2].y, 100.0f / 128);

    texture->Destroy();
    // The local shared pointer still holds the texture, so the image has to notice the destroyed
    // state, not a null pointer.
    EXPECT_FALSE(image.MainTexture());
}

TEST_F(GraphicTest, RawImageShowsItsUvRect) {
    auto texture = Platform::Texture2D::Create(64, 32);
    auto& raw = AddRect(_canvasObject, "Raw", {10, 10}).AddComponent<Platform::RawImage>();
    raw.SetTexture(texture);
    raw.SetUvRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(raw.PreferredWidth(), 64);
    EXPECT_EQ(raw.GetModifiedMesh().Uvs[0], glm::vec2(0.5f, 0));
    // The rectangle is origin and size, so the far corner is (0.5 + 0.5, 0 + 1). The preferred
    // width stays that of the whole texture.
    EXPECT_EQ(raw.GetModifiedMesh().Uvs[2], glm::vec2(1, 1));
}

TEST_F(GraphicTest, InheritsCanvasGroupAlpha) {
    GameObject& parent = AddRect(_canvasObject, "Parent", {10, 10});
    parent.AddComponent<Platform::CanvasGroup>().SetAlpha(0.5f);
    GameObject& child = AddRect(parent, "Child", {10, 10});
    child.AddComponent<Platform::CanvasGroup>().SetAlpha(0.5f);
    // The group on the image's own object counts as well as the parent's: 0.5 × 0.5.
    EXPECT_FLOAT_EQ(child.AddComponent<Image>().InheritedAlpha(), 0.25f);
}

TEST_F(GraphicTest, RaycastHonoursTargetFlagGroupsAndMasks) {
    // The canvas is 1080 × 2400 at scale 1, so screen = canvas coordinates
    // with the canvas centre at (540, 1200).
    struct Case {
        const char* name;
        glm::vec2 point;
        std::function<void(GameObject& masked, GameObject& target, Image& image)> arrange;
        bool expected;
    };
    const auto none = [](GameObject&, GameObject&, Image&) {};
    const std::vector<Case> cases = {
        {"inside", {540, 1200}, none, true},
        {"outside", {700, 1200}, none, false},
        {"not a raycast target",
         {540, 1200},
         [](auto&, auto&, Image& image) { image.SetRaycastTarget(false); },
         false},
        {"group blocks raycasts",
         {540, 1200},
         [](GameObject& masked, auto&, auto&) {
             masked.AddComponent<Platform::CanvasGroup>().SetBlocksRaycasts(false);
         },
         false},
        {"outside the rect mask",
         {590, 1200},
         [](GameObject& masked, auto&, auto&) { masked.AddComponent<Platform::RectMask2D>(); },
         false},
        {"inside the rect mask",
         {560, 1200},
         [](GameObject& masked, auto&, auto&) { masked.AddComponent<Platform::RectMask2D>(); },
         true},
        {"disabled mask does not clip",
         {590, 1200},
         [](GameObject& masked, auto&, auto&) {
             masked.AddComponent<Platform::RectMask2D>().SetEnabled(false);
         },
         true},
        {"inactive", {540, 1200}, [](auto&, GameObject& target, auto&) { target.SetActive(false); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Masked spans x 500 to 580 and Target 440 to 640: 590 lies in the target but outside the
        // mask, 560 in both, 700 in neither. Objects from earlier cases may stay, because the
        // image is asked directly and not through the scene.
        GameObject& masked = AddRect(_canvasObject, "Masked", {80, 80});
        GameObject& target = AddRect(masked, "Target", {200, 200});
        Image& image = target.AddComponent<Image>();
        test.arrange(masked, target, image);
        EXPECT_EQ(image.Raycast(test.point), test.expected);
    }
}

TEST_F(GraphicTest, NestedMasksClipToIntersectionAndMaskMayHideItsGraphic) {
    GameObject& outer = AddRect(_canvasObject, "Outer", {100, 100});
    outer.AddComponent<Image>();
    outer.AddComponent<Platform::Mask>().SetShowMaskGraphic(false);
    GameObject& inner = AddRect(outer, "Inner", {60, 200});
    RectOf(inner).SetAnchoredPosition({40, 0});
    inner.AddComponent<Platform::RectMask2D>();
    GameObject& leaf = AddRect(inner, "Leaf", {10, 10});
    Image& image = leaf.AddComponent<Image>();

    // Outer spans x 490 to 590 and y 1150 to 1250, Inner x 550 to 610 and y 1100 to 1300; they
    // share x 550 to 590, which is 40 wide, and the whole height of Outer.
    EXPECT_EQ(image.ClipRect(), (Rect{550, 1150, 40, 100}));
    EXPECT_TRUE(image.ShouldRender());
    EXPECT_FALSE(outer.GetComponent<Image>()->ShouldRender());
    EXPECT_EQ(AddRect(_canvasObject, "Free", {1, 1}).AddComponent<Image>().ClipRect(), std::nullopt);
}

} // namespace
} // namespace Testing

/*
 * Builds a small tree of rectangles with the layout helpers on a 1080 × 2400 canvas, lets one step
 * pass, and checks the resulting sizes and corners. A placed box, a child stretched over it and a
 * full-width row hang under a stretched root, so an error in the root's stretching would show in
 * the row.
 */
#include "ContentLayout/ContentLayout.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

class ContentLayoutTests : public Testing::PlayerLoopFixture {
protected:
    Platform::SceneManager _scenes{Loop()};
    // Refers into _scenes, which therefore has to be declared first.
    Platform::Scene& _scene = _scenes.CreateScene("Layout");
};

TEST_F(ContentLayoutTests, PlacedAndStretchedRectanglesLieWhereTheSketchSays) {
    Platform::GameObject& canvas = _scene.CreateGameObject("Canvas");
    canvas.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
    canvas.AddComponent<Platform::Canvas>();
    Platform::GameObject& root = ContentLayout::StretchedChild(canvas, "Root");
    Platform::GameObject& placed = ContentLayout::Place(root, "Placed", 100, 200, 300, 96);
    Platform::GameObject& inner = ContentLayout::StretchedChild(placed, "Inner");
    Platform::GameObject& row = ContentLayout::Row(root, "Row", 300, 120);
    Step();
    const auto corners = [](Platform::GameObject& object) {
        return object.GetComponent<Platform::RectTransform>()->GetRect();
    };
    const Platform::Rect placedRect = corners(placed);
    EXPECT_FLOAT_EQ(placedRect.Width, 300);
    EXPECT_FLOAT_EQ(placedRect.Height, 96);
    const Platform::Rect innerRect = corners(inner);
    EXPECT_FLOAT_EQ(innerRect.Width, 300);
    EXPECT_FLOAT_EQ(innerRect.Height, 96);
    // A row takes its parent's width less 96 units, here 984.
    EXPECT_FLOAT_EQ(corners(row).Width, 1080 - 96);
    const auto world = placed.GetComponent<Platform::RectTransform>()->GetWorldCorners();
    const auto innerWorld = inner.GetComponent<Platform::RectTransform>()->GetWorldCorners();
    // Equal sizes alone would let the inner box lie elsewhere; equal corners in world space show
    // that it covers its parent.
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(world[corner].x, innerWorld[corner].x, 0.01) << corner;
        EXPECT_NEAR(world[corner].y, innerWorld[corner].y, 0.01) << corner;
    }
}

} // namespace
} // namespace Companion

/*
 * Checks that the view kit's helpers turn design coordinates, measured from the top left, into the
 * expected corners on the canvas, also for a stretched child inside a placed object.
 */
#include "OnboardingViews/ViewKit.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Support/PlayerLoopFixture.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace Companion::ViewKitTests {

namespace {

class ViewKitTest : public ::Testing::PlayerLoopFixture {
protected:
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Kit");
    // Built from _scene, which comes from _scenes, so the declaration order of the three matters.
    Platform::GameObject& _canvas = _scene.CreateGameObject("Canvas");
};

TEST_F(ViewKitTest, PlacedAndStretchedObjectsSitWhereTheDesignSays) {
    _canvas.AddComponent<Platform::Canvas>();
    Platform::GameObject& root = ViewKit::Stretched(_canvas, "Root");
    Platform::GameObject& button = ViewKit::Placed(root, "Button", 48, 2040, 984, 120);
    Platform::GameObject& label = ViewKit::Stretched(button, "Label");
    // Runs a frame before the corners are read, so they reflect the canvas layout.
    Step();
    const auto corners = [](Platform::GameObject& object) {
        return object.GetComponent<Platform::RectTransform>()->GetWorldCorners();
    };
    // Canvas space: y up from the bottom, so design y 2040..2160 is 360..240.
    EXPECT_FLOAT_EQ(corners(button)[0].x, 48);
    EXPECT_FLOAT_EQ(corners(button)[0].y, 240);
    EXPECT_FLOAT_EQ(corners(label)[0].x, 48);
    EXPECT_FLOAT_EQ(corners(label)[0].y, 240);
    // Corner 2 is the top right one: 48 + 984 = 1032 across, and 2400 - 2040 = 360 up. The label
    // has the button's corners because it is stretched over it.
    EXPECT_FLOAT_EQ(corners(label)[2].x, 1032);
    EXPECT_FLOAT_EQ(corners(label)[2].y, 360);
}

} // namespace

} // namespace Companion::ViewKitTests

/*
 * Checks the arithmetic that links anchors, pivot, size delta and anchored position to rectangles,
 * world corners and local positions, and the mapping of screen points back into a rectangle. The
 * fixture holds one root rectangle of known size, and MakeChild adds a child with the given layout
 * values. Tests feed tables of cases through it and compare the results with hand-worked numbers.
 * Euler angles and their quaternion form are covered at the end.
 */
#include "Platform/Scene/RectTransform.h"
#include "SceneTestSupport.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace Testing {
namespace {

using Platform::GameObject;
using Platform::Rect;
using Platform::RectTransform;

// A 200 x 100 root rectangle whose world corners are (0, 0) and (200, 100),
// as an overlay canvas of that screen size would be.
class RectTransformTest : public SceneFixture {
protected:
    // The root has no parent, so its anchored position is its world position. With the pivot in
    // the middle the corners lie at 100 - 100 and 100 + 100 across, 50 - 50 and 50 + 50 up.
    RectTransformTest() {
        _root.SetSizeDelta({200, 100});
        _root.SetAnchoredPosition({100, 50});
    }

    // Anchors are fractions of the parent's size, and sizeDelta is added to the span between them.
    // Children from earlier calls stay under the root but do not influence the new one.
    RectTransform& MakeChild(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
                             glm::vec2 anchoredPosition) {
        auto& rect = _root.GetGameObject().CreateChild("Child").AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }

    RectTransform& _root = _scene.CreateGameObject("Canvas").AddComponent<RectTransform>();
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-3f)))
        << "(" << actual.x << ", " << actual.y << ")";
}

// expectedRect is x, y, width and height in the child's own space with the pivot at the origin.
// The two world points are its lower left and upper right corners.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedRect;
    glm::vec2 expectedWorldMin, expectedWorldMax;
};

TEST_F(RectTransformTest, RectAndCornersFollowAnchorsPivotAndSize) {
    // In the top bar case the anchors span 200 x 0, so the size is 200 x 20. The pivot at (0.5, 1)
    // puts the rectangle's minimum at (-100, -20). The pivot itself lies 10 below the parent's top
    // edge, at y = 90, so the bar reaches from 70 to 90.
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {50, 20},
         {0, 0},
         {-25, -10, 50, 20},
         {75, 40},
         {125, 60}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-90, -45, 180, 90},
         {10, 5},
         {190, 95}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 30}, {5, 5}, {0, 0, 40, 30}, {5, 5}, {45, 35}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 20}, {0, -10}, {-100, -20, 200, 20}, {0, 70}, {200, 90}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = MakeChild(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        EXPECT_EQ(rect.GetRect(), c.expectedRect);
        const auto corners = rect.GetWorldCorners();
        ExpectNear(glm::vec2(corners[0]), c.expectedWorldMin);
        // The corners run clockwise from the lower left: upper left, upper right, lower right.
        ExpectNear(glm::vec2(corners[1]), {c.expectedWorldMin.x, c.expectedWorldMax.y});
        ExpectNear(glm::vec2(corners[2]), c.expectedWorldMax);
        ExpectNear(glm::vec2(corners[3]), {c.expectedWorldMax.x, c.expectedWorldMin.y});
    }
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionConvert) {
    RectTransform& rect = MakeChild({0, 1}, {1, 1}, {0.5f, 1}, {0, 20}, {0, -10});
    // The anchors sit on the parent's top edge, 50 above its pivot, and 50 - 10 = 40.
    EXPECT_EQ(rect.LocalPosition(), glm::vec3(0, 40, 0));
    rect.SetLocalPosition({10, 30, 2});
    // Setting the local position goes the other way: 30 - 50 = -20. Depth has no counterpart in
    // the anchored position and is kept apart.
    ExpectNear(rect.AnchoredPosition(), {10, -20});
    EXPECT_FLOAT_EQ(rect.LocalPosition().z, 2);

    // Growing the parent moves the child with its anchors.
    _root.SetSizeDelta({200, 200});
    // The top edge is now 100 above the parent's pivot. The anchored position stays at -20, so the
    // local y becomes 80.
    EXPECT_EQ(rect.LocalPosition(), glm::vec3(10, 80, 2));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsAnchors) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax;
        Platform::RectAxis axis;
        float size;
        glm::vec2 expectedSizeDelta;
    };
    // The size delta is the wanted size less the anchor span. Half-width anchors span 0.5 * 200 =
    // 100, so a width of 30 needs -70. Point anchors span nothing, and the delta is the size
    // itself.
    const Case cases[] = {
        {"stretched horizontally", {0, 0}, {1, 1}, Platform::RectAxis::Horizontal, 150, {-50, 0}},
        {"stretched vertically", {0, 0}, {1, 1}, Platform::RectAxis::Vertical, 150, {0, 50}},
        {"half-width anchors", {0.25f, 0.5f}, {0.75f, 0.5f}, Platform::RectAxis::Horizontal, 30, {-70, 0}},
        {"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, Platform::RectAxis::Vertical, 70, {0, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = MakeChild(c.anchorMin, c.anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rect.SetSizeWithCurrentAnchors(c.axis, c.size);
        EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
        EXPECT_EQ(rect.AnchorMax(), c.anchorMax);
        ExpectNear(rect.SizeDelta(), c.expectedSizeDelta);
        // The enum value serves as the vector index, so Horizontal must stay 0 and Vertical 1.
        const int axis = static_cast<int>(c.axis);
        EXPECT_FLOAT_EQ(rect.GetRect().Size()[axis], c.size);
    }
}

TEST_F(RectTransformTest, ScreenPointMapsIntoLocalSpace) {
    struct Case {
        const char* name;
        glm::vec3 euler, scale;
        glm::vec2 screen;
        glm::vec2 expectedLocal;
    };
    // The child's pivot is at (100, 50), so the screen point (110, 45) is the offset (10, -5),
    // which rotation and scale then undo. Tilting by 60 degrees halves the visible height, so 10
    // on screen is 10 / cos 60 = 20 on the surface. That point lies outside the 50 x 20 rectangle:
    // the mapping uses its plane, not its bounds.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, {110, 45}, {10, -5}},
        {"rotated a quarter turn", {0, 0, 90}, {1, 1, 1}, {110, 45}, {-5, -10}},
        {"scaled twice", {0, 0, 0}, {2, 2, 1}, {110, 45}, {5, -2.5f}},
        {"tilted towards the viewer", {60, 0, 0}, {1, 1, 1}, {100, 60}, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = MakeChild({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {0, 0});
        rect.SetLocalEulerAngles(c.euler);
        rect.SetLocalScale(c.scale);
        const auto local = Platform::ScreenPointToLocalPointInRectangle(rect, c.screen);
        // Must stop the test on failure, because the next line reads the value.
        ASSERT_TRUE(local.has_value());
        ExpectNear(*local, c.expectedLocal);
    }

    RectTransform& edgeOn = MakeChild({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {0, 0});
    // A quarter turn about the vertical axis leaves the plane edge-on to the viewer. The line of
    // sight does not cross it at one point, so there is no result.
    edgeOn.SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(Platform::ScreenPointToLocalPointInRectangle(edgeOn, {100, 50}).has_value());
}

TEST_F(RectTransformTest, EulerAnglesAreKeptAsSetWithQuaternionView) {
    RectTransform& rect = MakeChild({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {0, 0});
    rect.SetLocalEulerAngles({0, 0, 450});
    EXPECT_EQ(rect.LocalEulerAngles(), glm::vec3(0, 0, 450));
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative describe the same rotation, hence the absolute value. 450
    // degrees must equal a quarter turn.
    EXPECT_NEAR(std::abs(glm::dot(rect.LocalRotation(), quarter)), 1.0f, 1e-5f);

    // Round trip through the quaternion for angles in every axis.
    const glm::vec3 angles(20, 30, 40);
    const glm::vec3 back =
        Platform::Transform::QuaternionToEuler(Platform::Transform::EulerToQuaternion(angles));
    EXPECT_NEAR(back.x, 20, 1e-3f);
    EXPECT_NEAR(back.y, 30, 1e-3f);
    EXPECT_NEAR(back.z, 40, 1e-3f);
}

} // namespace
} // namespace Testing

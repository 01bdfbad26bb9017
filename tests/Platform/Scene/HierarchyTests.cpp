/*
 * Exercises the tree of game objects: reparenting, active state, sibling order, component search,
 * transform replacement and the inherited values of canvas groups. Each test builds a small tree
 * in the fixture's scene, changes one link or flag, and reads the effect on objects above or below
 * it. Most effects are read straight after the call, without stepping a frame. Where lifecycle
 * calls matter, the fixture's journal shows which ones the change caused.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/RectTransform.h"
#include "SceneTestSupport.h"

#include <glm/gtc/epsilon.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing {
namespace {

using Platform::GameObject;
using ::testing::ElementsAre;

using HierarchyTest = SceneFixture;

// Compares each coordinate with a tolerance of 1e-4, since world values pass through rotations and
// scales. The real vector is printed on failure.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(HierarchyTest, ReparentingKeepsWorldPlaceOrLocalValues) {
    GameObject& from = _scene.CreateGameObject("From");
    from.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& to = _scene.CreateGameObject("To");
    to.GetTransform().SetLocalPosition({0, 20, 0});
    to.GetTransform().SetLocalScale({2, 2, 2});
    to.GetTransform().SetLocalEulerAngles({0, 0, 90});

    GameObject& moving = from.CreateChild("Moving");
    moving.GetTransform().SetLocalPosition({1, 2, 3});
    moving.GetTransform().SetLocalEulerAngles({0, 0, 30});
    const glm::vec3 world = moving.GetTransform().Position();
    // The parent neither rotates nor scales, so the world place is the plain sum (10, 0, 0) + (1,
    // 2, 3).
    ExpectNear(world, {11, 2, 3});

    // With true the world place is kept, so the local values must be worked out anew against the
    // new parent. The offset (11, -18, 3) turned back by 90 degrees and halved gives the local
    // position (-9, -5.5, 1.5).
    moving.SetParent(&to, true);
    ExpectNear(moving.GetTransform().Position(), world);
    ExpectNear(moving.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    // 30 degrees in the world less the parent's 90 is -60, which is reported as 300.
    ExpectNear(moving.GetTransform().LocalEulerAngles(), {0, 0, 300});

    // With false the local values stay and the world place changes instead.
    moving.SetParent(&from, false);
    ExpectNear(moving.GetTransform().Position(),
               from.GetTransform().Position() + moving.GetTransform().LocalPosition());
    EXPECT_EQ(moving.Parent(), &from);
}

TEST_F(HierarchyTest, EulerAnglesStayAsSetWhenParentDoesNotRotate) {
    GameObject& from = _scene.CreateGameObject("From");
    GameObject& to = _scene.CreateGameObject("To");
    to.GetTransform().SetLocalPosition({4, 4, 0});
    GameObject& moving = from.CreateChild();
    // 450 is a full turn plus 90. Going through a quaternion would bring back 90, so this value
    // survives only if the stored angles are left alone when neither parent rotates.
    moving.GetTransform().SetLocalEulerAngles({0, 0, 450});
    moving.SetParent(&to, true);
    EXPECT_EQ(moving.GetTransform().LocalEulerAngles(), glm::vec3(0, 0, 450));
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& root = _scene.CreateGameObject("Root");
    GameObject& middle = root.CreateChild("Middle");
    GameObject& leaf = middle.CreateChild("Leaf");
    struct Case {
        bool root, middle, leaf;
        bool expectedMiddle, expectedLeaf;
    };
    const Case cases[] = {
        {true, true, true, true, true},      {false, true, true, false, false},
        {true, false, true, false, false},   {true, true, false, true, false},
        {false, false, false, false, false},
    };
    // The cases run on the same three objects, so each one sets all three flags and does not rely
    // on what the case before left behind.
    for (const Case& c : cases) {
        root.SetActive(c.root);
        middle.SetActive(c.middle);
        leaf.SetActive(c.leaf);
        EXPECT_EQ(middle.ActiveInHierarchy(), c.expectedMiddle);
        EXPECT_EQ(leaf.ActiveInHierarchy(), c.expectedLeaf);
        // The object's own flag must not be overwritten by the state of its ancestors.
        EXPECT_EQ(leaf.ActiveSelf(), c.leaf);
    }

    GameObject& other = _scene.CreateGameObject("Other");
    // The last case left Root and Middle inactive, so the leaf's own flag is not enough here. It
    // becomes active in the hierarchy only by moving under Other.
    leaf.SetActive(true);
    leaf.SetParent(&other);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

TEST_F(HierarchyTest, ReparentingUnderInactiveParentDisablesComponents) {
    GameObject& hidden = _scene.CreateGameObject("Hidden");
    hidden.SetActive(false);
    GameObject& object = _scene.CreateGameObject("Object");
    Record(object, "A");
    // Drops the Awake and OnEnable entries from adding the recorder, so that the next Take shows
    // only what reparenting causes.
    Take();
    object.SetParent(&hidden);
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable"));
    // A null parent makes the object a root again, out of reach of the inactive one. It is enabled
    // but not awakened a second time.
    object.SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
}

TEST_F(HierarchyTest, SiblingOrderCanBeChanged) {
    GameObject& root = _scene.CreateGameObject("Root");
    GameObject& a = root.CreateChild("A");
    root.CreateChild("B");
    GameObject& c = root.CreateChild("C");
    auto names = [&] {
        std::vector<std::string> result;
        for (std::size_t index = 0; index < root.ChildCount(); ++index) {
            result.push_back(root.GetChild(index).Name());
        }
        return result;
    };
    c.SetAsFirstSibling();
    EXPECT_THAT(names(), ElementsAre("C", "A", "B"));
    a.SetAsLastSibling();
    EXPECT_THAT(names(), ElementsAre("C", "B", "A"));
    // An index past the end is clamped to the last place: C leaves the front and B and A move up.
    c.SetSiblingIndex(99);
    EXPECT_THAT(names(), ElementsAre("B", "A", "C"));
    EXPECT_EQ(a.GetSiblingIndex(), 1u);
}

TEST_F(HierarchyTest, ParentingIntoOwnSubtreeIsRefused) {
    GameObject& root = _scene.CreateGameObject("Root");
    GameObject& child = root.CreateChild("Child");
    // Either call would close a loop in the tree. The refusal must come before any link changes,
    // which the last check confirms.
    EXPECT_THROW(root.SetParent(&child), Platform::InvalidOperationException);
    EXPECT_THROW(root.SetParent(&root), Platform::InvalidOperationException);
    EXPECT_EQ(child.Parent(), &root);
}

class Marker : public Platform::Component {};
class DerivedMarker : public Marker {};

TEST_F(HierarchyTest, FindsComponentsOnSelfChildrenAndParents) {
    GameObject& root = _scene.CreateGameObject("Root");
    GameObject& middle = root.CreateChild("Middle");
    GameObject& hiddenChild = middle.CreateChild("Hidden");
    GameObject& leaf = middle.CreateChild("Leaf");
    Marker& rootMarker = root.AddComponent<Marker>();
    Marker& hiddenMarker = hiddenChild.AddComponent<Marker>();
    DerivedMarker& leafMarker = leaf.AddComponent<DerivedMarker>();
    Marker& second = leaf.AddComponent<Marker>();
    hiddenChild.SetActive(false);

    EXPECT_EQ(middle.GetComponent<Marker>(), nullptr);
    // The inactive child is passed over, so the search reaches the leaf, where a derived class
    // also counts as a match. With true the inactive child is included and wins, because it was
    // created before the leaf.
    EXPECT_EQ(middle.GetComponentInChildren<Marker>(), &leafMarker);
    EXPECT_EQ(middle.GetComponentInChildren<Marker>(true), &hiddenMarker);
    EXPECT_THAT(leaf.GetComponents<Marker>(), ElementsAre(&leafMarker, &second));
    // The upward search starts at the object itself, not at its parent.
    EXPECT_EQ(leaf.GetComponentInParent<DerivedMarker>(), &leafMarker);
    EXPECT_EQ(middle.GetComponentInParent<Marker>(), &rootMarker);
    EXPECT_EQ(leafMarker.GetComponentInParent<Platform::CanvasGroup>(), nullptr);
    EXPECT_EQ(leaf.GetComponent<Platform::Transform>(), &leaf.GetTransform());
}

TEST_F(HierarchyTest, AddingRectTransformReplacesPlainTransformKeepingValues) {
    GameObject& object = _scene.CreateGameObject();
    object.GetTransform().SetLocalPosition({3, 4, 5});
    object.GetTransform().SetLocalEulerAngles({0, 0, 45});
    // Adding the RectTransform destroys this transform at once, so a plain C++ reference to it
    // would dangle. The Ref reads as none instead.
    Platform::Ref<Platform::Transform> old = object.GetTransform();

    auto& rect = object.AddComponent<Platform::RectTransform>();
    EXPECT_EQ(&object.GetTransform(), &rect);
    EXPECT_EQ(object.GetComponent<Platform::RectTransform>(), &rect);
    EXPECT_EQ(rect.LocalPosition(), glm::vec3(3, 4, 5));
    // The object has no parent rectangle to be anchored to, so the anchored position equals x and
    // y of the local position.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(3, 4));
    EXPECT_EQ(rect.LocalEulerAngles(), glm::vec3(0, 0, 45));
    EXPECT_FALSE(old);
    // An object has one transform, so a second request returns the one already there.
    EXPECT_EQ(&object.AddComponent<Platform::RectTransform>(), &rect);
}

TEST_F(HierarchyTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    GameObject& window = _scene.CreateGameObject("Window");
    GameObject& panel = window.CreateChild("Panel");
    GameObject& button = panel.CreateChild("Button");
    auto& windowGroup = window.AddComponent<Platform::CanvasGroup>();
    auto& panelGroup = panel.AddComponent<Platform::CanvasGroup>();
    windowGroup.SetAlpha(0.5f);
    panelGroup.SetAlpha(0.4f);

    // The groups on the way up multiply: 0.4 * 0.5 = 0.2. The window has only its own group above
    // the contents, hence 0.5.
    EXPECT_FLOAT_EQ(Platform::CanvasGroup::EffectiveAlpha(button), 0.2f);
    EXPECT_FLOAT_EQ(Platform::CanvasGroup::EffectiveAlpha(window), 0.5f);

    panelGroup.SetBlocksRaycasts(false);
    windowGroup.SetInteractable(false);
    // A single false on the way up is enough to switch the flag off for the button. The window
    // lies above the panel and is not affected by it.
    EXPECT_FALSE(Platform::CanvasGroup::EffectiveBlocksRaycasts(button));
    EXPECT_TRUE(Platform::CanvasGroup::EffectiveBlocksRaycasts(window));
    EXPECT_FALSE(Platform::CanvasGroup::EffectiveInteractable(button));

    // A disabled group drops out of the calculation: the button now has only the window's alpha of
    // 0.5, and the panel's raycast flag no longer counts.
    panelGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(Platform::CanvasGroup::EffectiveAlpha(button), 0.5f);
    EXPECT_TRUE(Platform::CanvasGroup::EffectiveBlocksRaycasts(button));

    // Alpha is limited to 1 when it is set, so the getter already returns the clamped value.
    windowGroup.SetAlpha(1.7f);
    EXPECT_FLOAT_EQ(windowGroup.Alpha(), 1.0f);
}

} // namespace
} // namespace Testing

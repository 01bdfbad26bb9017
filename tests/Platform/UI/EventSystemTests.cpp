/*
 * Feeds pointer input to an event system and compares the journal that recorders write with the
 * order of events expected. A second group checks that the raycaster agrees with a graphic's own
 * hit test under turned, scaled and tilted parents. The last group lets a first raycast measure a
 * grid, changes the grid, and then compares a chosen point and a sweep of the screen with the
 * result expected. Screen and canvas units coincide, so positions in the cases can be checked by
 * hand.
 */
#include "EventTestSupport.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/ExecuteEvents.h"
#include "Platform/UI/Raycaster.h"
#include "Platform/UI/RectMask2D.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Platform;
using ::testing::ElementsAre;
using Testing::EventJournal;
using ::testing::IsEmpty;

class EventSystemTest : public Testing::EventFixture {};

constexpr glm::vec2 Centre{540, 1200};

// The topmost image under the tap is the Label, which has no handlers, so the press climbs to
// Button and the drag candidate further up to List. List carries a drag recorder alone and
// therefore writes no Enter or Down.
TEST_F(EventSystemTest, TapGoesToNearestHandlersWithPointerDownBeforePotentialDrag) {
    GameObject& list = Place(_canvasObject, "List", Centre, {800, 800});
    GameObject& button = Place(list, "Button", Centre, {400, 200});
    Place(button, "Label", Centre, {300, 100});
    RecordDrag(list, "List");
    Record(button, "Button");

    Gesture(Centre);

    EXPECT_THAT(Take(), ElementsAre("Button.Enter", "Button.Down", "List.PotentialDrag", "Button.Up",
                                    "Button.Click"));
    // Hover tracks the object that was hit, the Label, and not the ancestor whose handler ran.
    EXPECT_EQ(_events->Pointer().PointerEnter.Get(), &button.GetChild(0));
}

// A drag begins once the pointer is far enough from the press: 9 units are too few, 10 are enough.
// At that moment Button receives Up early, before the first Drag, and the later release brings
// EndDrag without Up or Click.
TEST_F(EventSystemTest, DragPastThresholdTakesThePressAndSuppressesTheClick) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> moves;
        std::vector<std::string> expected;
    };
    // In "past threshold" the move to 4 writes nothing, the move to 10 writes BeginDrag, Up and
    // the first Drag, and the move to 20 the second. In "away and back" the click stays lost
    // although the pointer returns to its start.
    const std::vector<Case> cases = {
        {"still", {}, {"Button.Down", "List.PotentialDrag", "Button.Up", "Button.Click"}},
        {"below threshold",
         {Centre + glm::vec2(0, 9)},
         {"Button.Down", "List.PotentialDrag", "Button.Up", "Button.Click"}},
        {"past threshold",
         {Centre + glm::vec2(0, 4), Centre + glm::vec2(0, 10), Centre + glm::vec2(0, 20)},
         {"Button.Down", "List.PotentialDrag", "List.BeginDrag", "Button.Up", "List.Drag", "List.Drag",
          "List.EndDrag"}},
        {"away and back",
         {Centre + glm::vec2(0, 60), Centre},
         {"Button.Down", "List.PotentialDrag", "List.BeginDrag", "Button.Up", "List.Drag", "List.Drag",
          "List.EndDrag"}},
    };
    GameObject& list = Place(_canvasObject, "List", Centre, {800, 800});
    GameObject& button = Place(list, "Button", Centre, {400, 200});
    RecordDrag(list, "List");
    auto& recorder = Record(button, "Button");
    (void)recorder;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Gesture(Centre, test.moves);
        EventJournal journal = Take();
        // The same objects serve all cases, so Enter and Exit depend on where the previous gesture
        // left the pointer; they are dropped before comparing.
        std::erase_if(journal, [](const std::string& entry) {
            return entry.ends_with(".Enter") || entry.ends_with(".Exit");
        });
        EXPECT_EQ(journal, test.expected);
    }
}

TEST_F(EventSystemTest, RaycastSkipsWhatCannotBeHit) {
    struct Case {
        const char* name;
        std::function<void(GameObject& front)> setup;
        const char* receiver;
    };
    const std::vector<Case> cases = {
        {"front on top", [](GameObject&) {}, "Front.Down"},
        {"canvas group blocks", [](GameObject& front) { front.AddComponent<CanvasGroup>(); }, "Front.Down"},
        {"canvas group lets through",
         [](GameObject& front) { front.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, "Back.Down"},
        {"group above lets through",
         [](GameObject& front) { front.Parent()->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         "Back.Down"},
        {"inactive", [](GameObject& front) { front.SetActive(false); }, "Back.Down"},
        {"not a raycast target",
         [](GameObject& front) { front.GetComponent<Image>()->SetRaycastTarget(false); }, "Back.Down"},
        {"masked out",
         [](GameObject& front) {
             // The mask covers only the top half of the holder.
             GameObject& holder = *front.Parent();
             // The holder shrinks to a height of 100 and moves up by 100, so its mask spans y 1250
             // to 1350 and leaves out Centre at 1200.
             holder.AddComponent<RectMask2D>();
             RectTransform& rect = static_cast<RectTransform&>(holder.GetTransform());
             rect.SetSizeDelta({400, 100});
             rect.SetAnchoredPosition(rect.AnchoredPosition() + glm::vec2(0, 100));
             // Undoes the holder's shift: Front stays under Centre, and nothing but the mask can
             // keep it from being hit.
             static_cast<RectTransform&>(front.GetTransform()).SetAnchoredPosition({0, -100});
         },
         "Back.Down"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Root and Holder get no image, which leaves Back and Front as the candidates. Holder
        // comes after Back, so Front is drawn on top.
        GameObject& root = Place(_canvasObject, "Root", Centre, {1000, 1000}, false);
        GameObject& back = Place(root, "Back", Centre, {400, 400});
        GameObject& holder = Place(root, "Holder", Centre, {400, 400}, false);
        GameObject& front = Place(holder, "Front", Centre, {400, 400});
        Record(back, "Back");
        Record(front, "Front");
        test.setup(front);

        _events->PointerDown(Centre);
        _events->PointerUp(Centre);
        Step();

        EventJournal journal = Take();
        EXPECT_NE(std::find(journal.begin(), journal.end(), test.receiver), journal.end())
            << ::testing::PrintToString(journal);
        Destroy(root);
        Step();
    }
}

// Panel spans x 40 to 1040, Left 90 to 490 and Right 590 to 990; the last point, at x 10, is
// outside them all.
TEST_F(EventSystemTest, EnterAndExitStopAtTheSharedAncestor) {
    GameObject& panel = Place(_canvasObject, "Panel", Centre, {1000, 400});
    GameObject& left = Place(panel, "Left", Centre - glm::vec2(250, 0), {400, 400});
    GameObject& right = Place(panel, "Right", Centre + glm::vec2(250, 0), {400, 400});
    Record(panel, "Panel");
    Record(left, "Left");
    Record(right, "Right");

    _events->PointerMove(Centre - glm::vec2(250, 0));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Left.Enter", "Panel.Enter"));

    _events->PointerMove(Centre + glm::vec2(250, 0));
    Step();
    // Panel is an ancestor of both objects and stays hovered, so it gets neither Exit nor Enter.
    EXPECT_THAT(Take(), ElementsAre("Left.Exit", "Right.Enter"));

    _events->PointerMove({10, 10});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Right.Exit", "Panel.Exit"));
}

// Button spans y 1100 to 1300 and Other 1400 to 1600, so the release at 1500 lands on a different
// object. Other has no recorder; its nearest click handler is Panel, which is not the one that was
// pressed.
TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandlerAndReleaseOverOtherObjectDoesNotClick) {
    GameObject& panel = Place(_canvasObject, "Panel", Centre, {1000, 1000});
    GameObject& button = Place(panel, "Button", Centre, {200, 200});
    Place(panel, "Other", Centre + glm::vec2(0, 300), {200, 200});
    Record(panel, "Panel");
    Record(button, "Button");

    _events->Scroll(Centre, {0, 1});
    _events->PointerDown(Centre);
    _events->PointerUp(Centre + glm::vec2(0, 300));
    Step();

    EventJournal journal = Take();
    std::erase_if(journal, [](const std::string& entry) {
        return entry.ends_with(".Enter") || entry.ends_with(".Exit");
    });
    // The scroll reaches the panel through the button, which has a scroll
    // handler too: the nearest one wins.
    EXPECT_THAT(journal, ElementsAre("Button.Scroll", "Button.Down", "Button.Up"));
}

class BeginDragOnly : public Component, public IBeginDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++calls; }
    int calls = 0;
};

class DragOnly : public Component, public IDragHandler {
public:
    void OnDrag(PointerEventData&) override { ++calls; }
    int calls = 0;
};

// Calls the dispatch helpers directly, without a raycast, on a chain of objects with no images.
// ExecuteHierarchy and GetEventHandler climb towards the root, while Execute stays on the object
// given and returns false if nothing there handles the event.
TEST_F(EventSystemTest, ExplicitDispatchReachesTheFirstAncestorThatHandles) {
    GameObject& outer = Place(_canvasObject, "Outer", Centre, {800, 800}, false);
    GameObject& middle = Place(outer, "Middle", Centre, {600, 600}, false);
    GameObject& inner = Place(middle, "Inner", Centre, {400, 400}, false);
    auto& outerBegin = outer.AddComponent<BeginDragOnly>();
    auto& middleBegin = middle.AddComponent<BeginDragOnly>();
    auto& middleDrag = middle.AddComponent<DragOnly>();
    // Disabling works per component: the drag handler on the same object stays available.
    middleBegin.SetEnabled(false);
    PointerEventData data;

    // A view hands the gesture on from its parent: the disabled handler on
    // the middle object does not count.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(inner.Parent(), data, ExecuteEvents::BeginDragHandler), &outer);
    EXPECT_EQ(outerBegin.calls, 1);
    EXPECT_EQ(middleBegin.calls, 0);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(&inner), &middle);
    EXPECT_TRUE(ExecuteEvents::Execute(&middle, data, ExecuteEvents::DragHandler));
    EXPECT_EQ(middleDrag.calls, 1);
    EXPECT_FALSE(ExecuteEvents::Execute(&inner, data, ExecuteEvents::DragHandler));
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(&inner, data, ExecuteEvents::ScrollHandler), nullptr);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    class Throwing : public Component, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { throw InvalidOperationException("broken handler"); }
    };
    GameObject& button = Place(_canvasObject, "Button", Centre, {200, 200});
    // Added before the recorder, so with handlers run in component order the Down entry shows
    // dispatch going on past the exception.
    button.AddComponent<Throwing>();
    Record(button, "Button");

    Gesture(Centre);

    EXPECT_THAT(Take(), ElementsAre("Button.Enter", "Button.Down", "Button.Up", "Button.Click"));
}

} // namespace

namespace {

using namespace Platform;

class RaycasterTest : public Testing::EventFixture {};

// The walk's shortcuts must never disagree with the graphic's own test.
TEST_F(RaycasterTest, AgreesWithTheGraphicUnderTurnedScaledAndTiltedParents) {
    struct Case {
        const char* name;
        glm::vec3 angles;
        glm::vec3 scale;
    };
    const std::vector<Case> cases = {
        {"plain", {0, 0, 0}, {1, 1, 1}},     {"turned", {0, 0, 30}, {1, 1, 1}},
        {"scaled", {0, 0, 0}, {2, 0.5f, 1}}, {"turned and scaled", {0, 0, -75}, {1.5f, 1.5f, 1}},
        {"tilted", {40, 0, 0}, {1, 1, 1}},   {"flattened", {0, 0, 0}, {0, 1, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& pivot = Place(_canvasObject, "Pivot", {540, 1200}, {10, 10}, false);
        pivot.GetTransform().SetLocalEulerAngles(test.angles);
        pivot.GetTransform().SetLocalScale(test.scale);
        GameObject& holder = Place(pivot, "Holder", {540, 1200}, {300, 100}, false);
        // The offset makes turning and scaling move the target as well as change its shape. In
        // "scaled" it becomes (160, 20), so the target covers x 400 to 1000 and y 1195 to 1245.
        RectOf(holder).SetAnchoredPosition({80, 40});
        GameObject& target = Place(holder, "Target", {540, 1200}, {300, 100});
        RectOf(target).SetAnchoredPosition({0, 0});
        const Graphic& graphic = *target.GetComponent<Image>();
        // Guards against a comparison that passes because the target was never under a sampled
        // point.
        int hits = 0;
        for (float x = 240; x <= 840; x += 12.5f) {
            for (float y = 900; y <= 1500; y += 12.5f) {
                const glm::vec2 point{x, y};
                const bool expected = graphic.Raycast(point);
                hits += expected ? 1 : 0;
                ASSERT_EQ(Raycaster::Raycast(point).Target == &graphic, expected) << x << ", " << y;
            }
        }
        // With x scaled to 0 the target has no width, so hits cannot be demanded; agreement is
        // still checked.
        if (test.scale.x != 0) {
            EXPECT_GT(hits, 0);
        }
        Destroy(pivot);
        Step();
    }
}

} // namespace

namespace {

using namespace Platform;

// A background under three rows of three cells; in the last row the first
// cell hangs from the row's top edge, the last is pinned to its right edge.
class RaycastBoundsTest : public Testing::EventFixture {
protected:
    struct Grid {
        GameObject* background = nullptr;
        std::array<GameObject*, 3> rows{};
        std::array<std::array<GameObject*, 3>, 3> cells{};
    };

    // Rows lie at y 600, 1200 and 1800, cells at x 240, 540 and 840. A row is 900 × 100 without an
    // image and a cell 200 × 80, so at the start the cells lie within their rows.
    Grid Build() {
        Grid grid;
        grid.background = &Place(_canvasObject, "Background", {540, 1200}, {1080, 2400});
        for (int row = 0; row < 3; ++row) {
            const float y = 600.0f + row * 600.0f;
            grid.rows[row] =
                &Place(*grid.background, "Row" + std::to_string(row), {540, y}, {900, 100}, false);
            for (int column = 0; column < 3; ++column) {
                const std::string name = "Cell" + std::to_string(row) + std::to_string(column);
                grid.cells[row][column] =
                    &Place(*grid.rows[row], name, {240.0f + column * 300.0f, y}, {200, 80});
            }
        }
        // Re-anchoring does not move the cell yet: the row's right edge is 450 from its centre,
        // and 450 - 150 = 300 gives x 840 as before. The difference shows when the row is resized.
        RectTransform& pinned = RectOf(*grid.cells[2][2]);
        pinned.SetAnchorMin({1, 0.5f});
        pinned.SetAnchorMax({1, 0.5f});
        pinned.SetAnchoredPosition({-150, 0});
        // The same from the top edge: 50 - 50 = 0 keeps the cell at the row's centre height.
        RectTransform& hung = RectOf(*grid.cells[2][0]);
        hung.SetAnchorMin({0.5f, 1});
        hung.SetAnchorMax({0.5f, 1});
        hung.SetAnchoredPosition({-300, -50});
        return grid;
    }

    static const char* Found(glm::vec2 point) {
        const RaycastResult hit = Raycaster::Raycast(point);
        return hit ? hit.Object->Name().c_str() : "";
    }

    // Raycasts over the whole screen against the last graphic in drawing
    // order that takes the point by its own test.
    static void Sweep(const GameObject& root) {
        const std::vector<Image*> images = root.GetComponentsInChildren<Image>();
        for (float x = 5; x < 1080; x += 60) {
            for (float y = 5; y < 2400; y += 60) {
                const auto top = std::find_if(images.rbegin(), images.rend(), [&](const Image* image) {
                    return image->Raycast({x, y});
                });
                const char* expected = top == images.rend() ? "" : (*top)->GetGameObject().Name().c_str();
                // A failed ASSERT returns from this function alone, so the caller still goes on to
                // destroy the grid.
                ASSERT_STREQ(Found({x, y}), expected) << x << ", " << y;
            }
        }
    }
};

// Bounds measured before a change must never hide what the change put under
// the point.
TEST_F(RaycastBoundsTest, FollowsEveryChangeAfterTheBoundsWereMeasured) {
    struct Case {
        const char* name;
        std::function<void(Grid&)> change;
        glm::vec2 point;
        const char* before;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"moved out of its row",
         [](Grid& grid) {
             RectOf(*grid.cells[0][0]).SetAnchoredPosition({-300, 300});
         },
         {240, 900},
         "Background",
         "Cell00"},
        {"moved by local position",
         [](Grid& grid) {
             grid.cells[0][2]->GetTransform().SetLocalPosition({300, -350, 0});
         },
         {840, 250},
         "Background",
         "Cell02"},
        {"grown past its row",
         [](Grid& grid) {
             // Now spans y 950 to 1450, while the row still ends at 1250.
             RectOf(*grid.cells[1][2]).SetSizeDelta({200, 500});
         },
         {840, 1400},
         "Background",
         "Cell12"},
        {"carried by its widened row",
         [](Grid& grid) {
             // The right edge moves to 650 from the centre and takes the pinned cell along to x
             // 540 + 650 - 150 = 1040, so it covers 940 to 1140.
             RectOf(*grid.rows[2]).SetSizeDelta({1300, 100});
         },
         {1060, 1800},
         "Background",
         "Cell22"},
        {"carried by its heightened row",
         [](Grid& grid) {
             // The top edge rises to 250 above the centre, so the hung cell moves to y 1800 + 250
             // - 50 = 2000.
             RectOf(*grid.rows[2]).SetSizeDelta({900, 500});
         },
         {240, 2000},
         "Background",
         "Cell20"},
        {"row turned",
         [](Grid& grid) {
             // A quarter turn takes the cell's offset (-300, 0) to (0, -300), which is (540, 300)
             // on screen.
             grid.rows[0]->GetTransform().SetLocalEulerAngles({0, 0, 90});
         },
         {540, 300},
         "Background",
         "Cell00"},
        {"row scaled",
         [](Grid& grid) {
             // Cell12 moves to x 540 + 360 = 900 and widens to 240, so it reaches 1020 instead of
             // 940.
             grid.rows[1]->GetTransform().SetLocalScale({1.2f, 1, 1});
         },
         {1010, 1200},
         "Background",
         "Cell12"},
        {"re-parented over another cell",
         [](Grid& grid) { grid.cells[0][0]->SetParent(grid.cells[1][1], false); },
         {240, 1200},
         "Cell10",
         "Cell00"},
        {"re-parented keeping its place",
         [](Grid& grid) { grid.cells[0][1]->SetParent(grid.rows[2], true); },
         {540, 600},
         "Cell01",
         "Cell01"},
        {"re-parented keeping its place, then carried",
         [](Grid& grid) {
             // Cell10 keeps x 240 under its new parent; the parent's move by 100 then carries it
             // to 340, so its right edge goes from 340 to 440 and passes the point at 420.
             grid.cells[1][0]->SetParent(grid.cells[2][0], true);
             RectOf(*grid.cells[2][0])
                 .SetAnchoredPosition(RectOf(*grid.cells[2][0]).AnchoredPosition() + glm::vec2(100, 0));
         },
         {420, 1200},
         "Background",
         "Cell10"},
        {"deactivated",
         [](Grid& grid) { grid.cells[1][1]->SetActive(false); },
         {540, 1200},
         "Cell11",
         "Background"},
        {"measured while inactive, moved and back",
         [](Grid& grid) {
             // Raycasts while the cell is inactive, before and after the move, give the bounds a
             // chance to be measured without it. Reactivating must bring it back into them.
             grid.cells[1][1]->SetActive(false);
             EXPECT_STREQ(Found({540, 1200}), "Background");
             RectOf(*grid.cells[1][1]).SetAnchoredPosition({0, 300});
             EXPECT_STREQ(Found({540, 1500}), "Background");
             grid.cells[1][1]->SetActive(true);
         },
         {540, 1500},
         "Background",
         "Cell11"},
        {"new child away from its row",
         [this](Grid& grid) {
             Place(*grid.rows[0], "New", {540, 200}, {100, 100});
         },
         {540, 200},
         "Background",
         "New"},
        {"instantiated child",
         [](Grid& grid) {
             Instantiate(
                 [](GameObject& built) {
                     built.SetName("Built");
                     auto& rect = built.AddComponent<RectTransform>();
                     rect.SetSizeDelta({100, 100});
                     rect.SetAnchoredPosition({0, 300});
                     built.AddComponent<Image>();
                 },
                 *grid.rows[2]);
         },
         {540, 2100},
         "Background",
         "Built"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Grid grid = Build();
        // The first raycast measures every bound.
        ASSERT_STREQ(Found(test.point), test.before);

        test.change(grid);

        EXPECT_STREQ(Found(test.point), test.after);
        // A stale bound may hide something far from the chosen point, so the whole screen is
        // compared as well.
        Sweep(*grid.background);
        Destroy(*grid.background);
        Step();
    }
}

} // namespace

/*
 * Checks how a canvas scales to the screen, which graphics it lists and how queued layout rebuilds
 * run. Scale and lists change as soon as a property is set, while layout work waits in the
 * registry until Step runs a frame or ForceUpdateCanvases is called. The registry is reached
 * through static calls, not through a canvas. A recording element notes its callbacks in a shared
 * journal, which shows their order.
 */
#include "Platform/UI/CanvasUpdateRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UiFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Platform::CanvasUpdate;
using Platform::CanvasUpdateRegistry;
using Platform::GameObject;

using CanvasTest = UiFixture;

TEST_F(CanvasTest, ScalesReferenceResolutionToScreen) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // The figures follow from a reference of 1080 x 2400. A match of 0 takes the width ratio, 540
    // / 1080 = 0.5, and a match of 1 the height ratio, 1800 / 2400 = 0.75. Between them the ratios
    // blend as powers: halfway, 1 and 0.75 give sqrt(0.75), about 0.866, and not the average
    // 0.875.
    const std::vector<Case> cases = {
        {{540, 1200}, 0, 0.5f},
        {{1080, 1800}, 1, 0.75f},
        {{1080, 1800}, 0.5f, std::sqrt(0.75f)},
        {{2160, 2400}, 0, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.screen.x << "x" << test.screen.y << " match " << test.match);
        _canvas->SetMatchWidthOrHeight(test.match);
        _canvas->SetScreenSize(test.screen);
        EXPECT_FLOAT_EQ(_canvas->ScaleFactor(), test.scale);
        const glm::vec2 size = _canvas->GetRectTransform().GetRect().Size();
        // The canvas measures itself in reference units, so its size times the scale gives back
        // the screen in pixels.
        EXPECT_NEAR(size.x * test.scale, test.screen.x, 1e-3f);
        EXPECT_NEAR(size.y * test.scale, test.screen.y, 1e-3f);

        GameObject& stretched = AddRect(_canvasObject, "Stretched", {0, 0});
        // Anchors at opposite corners with no extra size make the child cover the canvas, so its
        // world corners must be the screen's corners.
        RectOf(stretched).SetAnchorMin({0, 0});
        RectOf(stretched).SetAnchorMax({1, 1});
        const auto corners = RectOf(stretched).GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-3f);
        EXPECT_NEAR(corners[0].y, 0, 1e-3f);
        EXPECT_NEAR(corners[2].x, test.screen.x, 1e-2f);
        EXPECT_NEAR(corners[2].y, test.screen.y, 1e-2f);
    }
    // An empty screen size is ignored. The expected 2 is the scale of the last case above, so this
    // check depends on the order of the table.
    _canvas->SetScreenSize({0, 0});
    EXPECT_FLOAT_EQ(_canvas->ScaleFactor(), 2) << "a minimised window keeps the last layout";
}

TEST_F(CanvasTest, ScreenResizeRelaysOutGroups) {
    GameObject& list = AddRect(_canvasObject, "List", {0, 0});
    RectOf(list).SetAnchorMin({0, 0});
    RectOf(list).SetAnchorMax({1, 1});
    list.AddComponent<Platform::VerticalLayoutGroup>();
    GameObject& row = AddRect(list, "Row", {10, 10});
    Step();
    // The row asked for a width of 10; the group stretches it to the width of the list.
    EXPECT_FLOAT_EQ(RectOf(row).GetRect().Width, 1080);
    _canvas->SetMatchWidthOrHeight(1);
    _canvas->SetScreenSize({540, 600});
    // Resizing marks the group for layout, but the row gets its new width when a frame runs. The
    // scale is now 600 / 2400 = 0.25, which makes the canvas 540 / 0.25 = 2160 units wide.
    Step();
    EXPECT_FLOAT_EQ(_canvas->ScaleFactor(), 0.25f);
    EXPECT_FLOAT_EQ(RectOf(row).GetRect().Width, 540 / 0.25f);
}

TEST_F(CanvasTest, ListsActiveGraphicsParentsFirstAndActiveCanvases) {
    GameObject& first = AddRect(_canvasObject, "First", {10, 10});
    auto& firstImage = first.AddComponent<Platform::Image>();
    GameObject& nested = AddRect(first, "Nested", {10, 10});
    auto& nestedImage = nested.AddComponent<Platform::Image>();
    auto& second = AddRect(_canvasObject, "Second", {10, 10}).AddComponent<Platform::Image>();
    // A disabled component and, below, an inactive object are two separate reasons for being left
    // out of the list.
    AddRect(_canvasObject, "Off", {10, 10}).AddComponent<Platform::Image>().SetEnabled(false);
    GameObject& hidden = AddRect(_canvasObject, "Hidden", {10, 10});
    hidden.AddComponent<Platform::Image>();
    hidden.SetActive(false);

    // Depth first: a parent, then its children, then the next sibling.
    EXPECT_EQ(_canvas->GraphicsInDrawOrder(),
              (std::vector<Platform::Graphic*>{&firstImage, &nestedImage, &second}));
    EXPECT_EQ(Platform::Canvas::ActiveCanvases(), (std::vector<Platform::Canvas*>{_canvas}));
    _canvasObject.SetActive(false);
    EXPECT_TRUE(Platform::Canvas::ActiveCanvases().empty());
}

// Writes its rebuild calls into a journal and can try to register again.
class RecordingElement : public Platform::Component, public Platform::ICanvasElement {
public:
    // The journal is shared, so the test can still read it after the element is destroyed.
    RecordingElement(std::shared_ptr<std::vector<std::string>> journal, std::string name)
        : _journal(std::move(journal)), _name(std::move(name)) {}

    void Rebuild(CanvasUpdate phase) override {
        // Indexed by the phase number, so the order must match the values of CanvasUpdate.
        static constexpr const char* names[] = {"Prelayout", "Layout", "PostLayout"};
        _journal->push_back(_name + "." + names[static_cast<int>(phase)]);
        EXPECT_TRUE(CanvasUpdateRegistry::IsRebuildingLayout());
        // Registering is refused while a rebuild runs, even for an element that is already being
        // rebuilt.
        EXPECT_FALSE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this));
    }
    void LayoutComplete() override { _journal->push_back(_name + ".Complete"); }
    Platform::RectTransform& GetRectTransform() const override {
        // The cast is unchecked, so this component belongs only on objects whose transform is a
        // RectTransform.
        return static_cast<Platform::RectTransform&>(GetTransform());
    }

private:
    std::shared_ptr<std::vector<std::string>> _journal;
    std::string _name;
};

TEST_F(CanvasTest, RegisteredElementsRebuildOncePerFrameShallowestFirst) {
    auto journal = std::make_shared<std::vector<std::string>>();
    GameObject& parent = AddRect(_canvasObject, "Parent", {10, 10});
    GameObject& child = AddRect(parent, "Child", {10, 10});
    // Added and registered before its parent's element, so the expected order can only come from
    // depth in the hierarchy.
    auto& deep = child.AddComponent<RecordingElement>(journal, "deep");
    auto& shallow = parent.AddComponent<RecordingElement>(journal, "shallow");
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(deep));
    // The second registration returns false and adds no duplicate, so each callback appears once
    // in the journal.
    EXPECT_FALSE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(deep));
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(shallow));
    EXPECT_TRUE(journal->empty());

    Step();
    // All elements finish one phase before the next begins, and the completion calls follow the
    // last phase.
    EXPECT_EQ(*journal, (std::vector<std::string>{"shallow.Prelayout", "deep.Prelayout", "shallow.Layout",
                                                  "deep.Layout", "shallow.PostLayout", "deep.PostLayout",
                                                  "shallow.Complete", "deep.Complete"}));
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingLayout());
    journal->clear();
    Step();
    EXPECT_TRUE(journal->empty()) << "the queue empties after a rebuild";

    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(shallow);
    // Taking the element out of the queue before the forced update leaves nothing to rebuild.
    CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(shallow);
    Platform::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(journal->empty());
}

TEST_F(CanvasTest, ElementDestroyedBeforeTheFrameIsSkipped) {
    auto journal = std::make_shared<std::vector<std::string>>();
    Platform::Scene& other = _scenes.CreateScene("Other");
    GameObject& object = other.CreateGameObject("Gone");
    // Added by hand because this object does not come from AddRect, and the element's cast relies
    // on it.
    object.AddComponent<Platform::RectTransform>();
    auto& element = object.AddComponent<RecordingElement>(journal, "gone");
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element);
    // Unloading destroys the element while it is still queued. The registry must drop it, or the
    // next frame would call into a dead object.
    _scenes.UnloadScene(other);
    Step();
    EXPECT_TRUE(journal->empty());
}

} // namespace
} // namespace Testing

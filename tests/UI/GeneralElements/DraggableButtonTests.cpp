/*
 * Checks when a button inside a scroll view lets a tap through as a click and when it swallows it.
 * The fixture builds a scroll view with tall content and a button at its centre, and counts the
 * button's clicks. Tests that need the scroll view call InjectButton first; Tap then plays a whole
 * press and release through the event system at a chosen scroll velocity and finger movement.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/UI/EventTestSupport.h"
#include "UI/GeneralElements/DraggableButton.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Platform;
using Companion::DraggableButton;
using Companion::FastScrollRect;
using Companion::ScrollRectProvider;

constexpr glm::vec2 Centre{540, 1200};

// A button inside the content of a root scroll view that can coast.
class DraggableButtonTest : public Testing::EventFixture {
protected:
    DraggableButtonTest() {
        GameObject& view = Place(_canvasObject, "Scroll", Centre, {1000, 1000});
        // The content is 5000 high in a view of 1000, which leaves room to scroll. Anchors and
        // pivot at the top edge keep its start in view.
        auto& content = RectOf(AddRect(view, "Content", {0, 5000}));
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        _scroll = &view.AddComponent<FastScrollRect>();
        _scroll->SetViewport(&RectOf(view));
        _scroll->SetContent(&content);
        Step();
        _provider = std::make_shared<ScrollRectProvider>(*_scroll);

        // Hung from the content's top, where the content's pivot is.
        GameObject& buttonObject = Place(content.GetGameObject(), "Button", Centre, {300, 200});
        RectOf(buttonObject).SetAnchorMin({0.5f, 1});
        RectOf(buttonObject).SetAnchorMax({0.5f, 1});
        _button = &buttonObject.AddComponent<DraggableButton>();
        _clicks = _button->OnClick().Subscribe([this](const Unit&) { ++_clickCount; });
    }

    // Separate from the constructor so that a test can leave the button without a scroll view. The
    // scope is disposed at once, so the button has to work with what it took during Inject.
    void InjectButton() {
        ContainerBuilder builder;
        builder.RegisterInstance(_provider).AsSelf();
        auto scope = builder.Build();
        _button->Inject(*scope);
        scope->Dispose();
    }

    // Presses while the scroll moves at `velocity`, releases `moved` pixels
    // to the right of the press.
    void Tap(double velocity, float moved = 0) {
        // No frame runs between setting the velocity and the press, since coasting could change it
        // and 10.01 is just past the limit.
        _scroll->SetVelocity(velocity);
        _events->PointerDown(Centre);
        Step();
        _velocityAfterPress = _scroll->Velocity();
        if (moved != 0) {
            _events->PointerMove(Centre + glm::vec2(moved, 0));
            Step();
        }
        _events->PointerUp(Centre + glm::vec2(moved, 0));
        Step();
    }

    FastScrollRect* _scroll = nullptr;
    std::shared_ptr<ScrollRectProvider> _provider;
    DraggableButton* _button = nullptr;
    Disposable _clicks;
    int _clickCount = 0;
    // Starts at -1, a value the checks for 0 reject, until Tap records a reading.
    double _velocityAfterPress = -1;
};

TEST_F(DraggableButtonTest, SwallowsTheClickOfATapThatStoppedAFastScrollOrMoved) {
    InjectButton();
    struct Case {
        double velocity;
        float moved;
        bool clicks;
    };
    // Both limits are inclusive: a speed of 10 or a movement of 5 still clicks, 10.01 or 5.5 does
    // not. Speed counts by magnitude, so -11 is refused like 11. The tap at -10 follows a refused
    // one and shows that a refusal does not carry over.
    const std::vector<Case> cases = {
        {0, 0, true},   {9, 0, true}, {10, 0, true},    {10.01, 0, false}, {11, 0, false}, {-11, 0, false},
        {-10, 0, true}, {0, 5, true}, {0, 5.5f, false}, {0, 8, false},     {11, 5, false}, {4000, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "velocity " << test.velocity << ", moved " << test.moved);
        _clickCount = 0;
        Tap(test.velocity, test.moved);
        EXPECT_EQ(_clickCount, test.clicks ? 1 : 0);
        // The scroll's own press handler stopped it after the button read it.
        EXPECT_EQ(_velocityAfterPress, 0);
    }
}

TEST_F(DraggableButtonTest, WithoutARootScrollEveryStillTapClicks) {
    _clickCount = 0;
    Tap(4000);
    EXPECT_EQ(_clickCount, 1);
    Tap(0, 6);
    EXPECT_EQ(_clickCount, 1);
}

TEST_F(DraggableButtonTest, KeepsTheScrollViewItWasInjectedWith) {
    InjectButton();
    GameObject& other = AddRect(_canvasObject, "Other", {100, 100});
    auto& otherScroll = other.AddComponent<FastScrollRect>();
    // Swaps the provider's scroll view after injection. The tap at 11 is refused, so the button
    // still reads the first view, the one that is moving.
    _provider->SetScrollRect(otherScroll);
    _clickCount = 0;
    Tap(11);
    EXPECT_EQ(_clickCount, 0);
}

} // namespace

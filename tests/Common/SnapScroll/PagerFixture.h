/*
 * Builds a small canvas scene with a clamped horizontal scroll view and a pager that drives it,
 * and gives tests ways to move and read both. The constructor makes the view, the content and its
 * pages first, then the scroll rect, then the pager, and runs one step. A test then swipes with
 * pointer events or moves the content itself, steps the loop so that the snap advances, and reads
 * the index and the content's x.
 */
#pragma once

// A horizontal pager of three 600 × 400 pages in a 600 × 400 viewport at the
// screen's centre: content x 0, −600, −1200 shows page 0, 1, 2, and the
// normalized x of page i is i / 2. The snap is linear over 0.3 s.

#include "Common/SnapScroll/SnapScrollView.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/EventTestSupport.h"
#include "Platform/UI/ScrollRect.h"

namespace Companion::Testing {

class TestPager : public SnapScrollView {
public:
    Platform::Ease SnapEase() const override { return _ease; }
    void SetSnapEase(Platform::Ease ease) override { _ease = ease; }
    float SnapDuration() const override { return _duration; }
    void SetSnapDuration(float seconds) override { _duration = seconds; }

private:
    Platform::Ease _ease = Platform::Ease::Linear;
    float _duration = 0.3F;
};

class PagerFixture : public ::Testing::EventFixture {
protected:
    static constexpr glm::vec2 Centre{540, 1200};
    static constexpr float PageWidth = 600;

    PagerFixture() {
        Platform::GameObject& view = Place(_canvasObject, "Pager", Centre, {PageWidth, 400});
        Platform::GameObject& content = AddRect(view, "Content", {3 * PageWidth, 0});
        _content = &RectOf(content);
        _content->SetAnchorMin({0, 0});
        _content->SetAnchorMax({0, 1});
        // With anchors and pivot on the viewport's left edge, the anchored x is the content's left
        // edge itself, so page i shows at x = −600 · i.
        _content->SetPivot({0, 0.5F});
        for (int page = 0; page < 3; ++page) {
            AddPage(page);
        }
        _scroll = &view.AddComponent<Platform::ScrollRect>();
        _scroll->SetContent(_content);
        _scroll->SetVertical(false);
        _scroll->SetInertia(false);
        _scroll->SetMovementType(Platform::ScrollRect::MovementType::Clamped);
        _pager = &view.AddComponent<TestPager>();
        _pager->SetScrollView(_scroll);
        Step();
    }

    Platform::GameObject& AddPage(int page) {
        Platform::GameObject& pageObject = AddRect(_content->GetGameObject(), "Page", {PageWidth, 400});
        Platform::RectTransform& rect = RectOf(pageObject);
        rect.SetAnchorMin({0, 0.5F});
        rect.SetAnchorMax({0, 0.5F});
        rect.SetPivot({0, 0.5F});
        rect.SetAnchoredPosition({PageWidth * static_cast<float>(page), 0});
        pageObject.AddComponent<Platform::Image>();
        return pageObject;
    }

    float ContentX() const { return _content->AnchoredPosition().x; }
    int Index() const { return _pager->SnappedItemIndex().Value(); }

    // A drag by `by` units along x in five frames, then release; the snap
    // starts at the release.
    void Swipe(float by) {
        // The first move is a short one of 20 units in the swipe's direction. For by = −1000 the
        // pointer's offsets are −20, −200, −400, −600, −800 and −1000.
        std::vector<glm::vec2> moves{Centre + glm::vec2(by > 0 ? 20 : -20, 0)};
        for (int frame = 1; frame <= 5; ++frame) {
            moves.push_back(Centre + glm::vec2(by * static_cast<float>(frame) / 5, 0));
        }
        Gesture(Centre, moves);
    }

    // Member initializers run before the constructor's body, so the runner already exists at the
    // first Step().
    Platform::TweenRunner _runner{Loop()};
    Platform::RectTransform* _content = nullptr;
    Platform::ScrollRect* _scroll = nullptr;
    TestPager* _pager = nullptr;
};

} // namespace Companion::Testing

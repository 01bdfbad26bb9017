/*
 * Times whole loop frames while a long home screen scrolls under a fling. HomeScreen builds the
 * object tree and runs its first frames in the constructor, so set-up stays outside the timing.
 * The benchmark then checks that the column really has height to scroll, and drives the root
 * through its velocity and inset, the same state that each frame advances.
 */
#include "Common/SnapScroll/SnapScrollView.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UI/Common/FastScrollRect.h"
#include "UI/Common/SmartHorizontalScroll.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// The setters ignore their argument, so snapping stays at 0.3 s with OutCubic whatever a caller
// asks for.
class Pager final : public Companion::SnapScrollView {
public:
    Platform::Ease SnapEase() const override { return Platform::Ease::OutCubic; }
    void SetSnapEase(Platform::Ease) override {}
    float SnapDuration() const override { return 0.3F; }
    void SetSnapDuration(float) override {}
};

Platform::RectTransform& AddRect(Platform::GameObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<Platform::RectTransform>();
}

// The home screen's shape: a full-screen root scroll over a column of three
// pagers of five pages and 200 cards, laid out by the column.
struct HomeScreen {
    // The members declared at the end of the struct are initialised before this body runs, so
    // scene and loop are ready to use here.
    HomeScreen() {
        scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
        Platform::GameObject& canvasObject = scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<Platform::RectTransform>();
        canvasObject.AddComponent<Platform::Canvas>();

        Platform::RectTransform& viewport = AddRect(canvasObject, "RootScroll");
        // Anchors on opposite corners with a zero size delta make the viewport fill the canvas.
        viewport.SetAnchorMin({0, 0});
        viewport.SetAnchorMax({1, 1});
        viewport.SetSizeDelta({0, 0});
        viewport.GetGameObject().AddComponent<Platform::Image>();
        root = &viewport.GetGameObject().AddComponent<Companion::FastScrollRect>();

        Platform::RectTransform& content = AddRect(viewport.GetGameObject(), "Content");
        // The content hangs from the viewport's top edge and takes its width. With the pivot at
        // the top, added height extends downwards.
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5F, 1});
        content.SetSizeDelta({0, 0});
        auto& column = content.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
        column.SetChildControlWidth(true);
        column.SetChildControlHeight(true);
        // Without forced expansion, children keep their preferred heights instead of sharing out
        // spare space.
        column.SetChildForceExpandHeight(false);
        column.SetSpacing(16);
        // The fitter sets the content's height to what the column prefers: 3 × 600 for the pagers,
        // 200 × 120 for the cards and 202 gaps of 16, 29,032 in all before any padding.
        content.GetGameObject().AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
            Platform::ContentSizeFitter::FitMode::PreferredSize);
        root->SetViewport(&viewport);
        root->SetContent(&content);

        for (int index = 0; index < 3; ++index) {
            AddPager(content.GetGameObject());
        }
        for (int index = 0; index < 200; ++index) {
            Platform::GameObject& card = content.GetGameObject().CreateChild("Card");
            card.AddComponent<Platform::RectTransform>();
            card.AddComponent<Platform::Image>();
            card.AddComponent<Platform::LayoutElement>().SetPreferredHeight(120);
        }
        // These two frames let the new components start and the first layout happen before
        // anything is timed.
        loop.RunFrame(1.0 / 60);
        loop.RunFrame(1.0 / 60);
    }

    void AddPager(Platform::GameObject& parent) {
        Platform::GameObject& view = parent.CreateChild("Pager");
        view.AddComponent<Platform::RectTransform>();
        view.AddComponent<Platform::Image>();
        // The column controls its children's heights, so a pager's height is given as a preference
        // rather than as a size.
        view.AddComponent<Platform::LayoutElement>().SetPreferredHeight(600);
        Platform::RectTransform& pages = AddRect(view, "Pages");
        pages.SetAnchorMin({0, 0});
        pages.SetAnchorMax({0, 1});
        pages.SetPivot({0, 0.5F});
        // The strip has a fixed width of 5 × 1080 = 5400, while its vertical anchors stretch it to
        // the pager's height.
        pages.SetSizeDelta({5 * 1080.0F, 0});
        for (int page = 0; page < 5; ++page) {
            Platform::RectTransform& rect = AddRect(pages.GetGameObject(), "Page");
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({0, 1});
            rect.SetPivot({0, 0.5F});
            rect.SetSizeDelta({1080, 0});
            // Pages sit side by side from the left edge: page 0 at 0, page 2 at 2160, page 4 at
            // 4320.
            rect.SetAnchoredPosition({1080.0F * static_cast<float>(page), 0});
            rect.GetGameObject().AddComponent<Platform::Image>();
        }
        auto& scroll = view.AddComponent<Companion::SmartHorizontalScroll>();
        scroll.SetContent(&pages);
        scroll.SetVertical(false);
        scroll.SetInertia(false);
        // Added after the scroll, because it is handed a pointer to it.
        view.AddComponent<Pager>().SetScrollView(&scroll);
    }

    // The order matters: scenes is built from loop, and scene from scenes.
    Platform::PlayerLoop loop;
    Platform::SceneManager scenes{loop};
    Platform::Scene& scene = scenes.CreateScene("Home");
    Companion::FastScrollRect* root = nullptr;
};

// One frame of the whole loop while the root coasts; the fling is renewed,
// turning at the ends, whenever it has slowed down.
void RootScrollFrameWhileFlinging(benchmark::State& state) {
    HomeScreen screen;
    // A laid-out column is far taller than this limit. Below it there would be too little to
    // scroll, and the timings would describe a nearly still screen.
    if (screen.root->VirtualScrollableArea() < 10000) {
        state.SkipWithError("the column was not laid out");
        return;
    }
    double direction = 1;
    for (auto _ : state) {
        // The direction changes only within 2000 of an end. With a scrollable area of 27,000, a
        // renewal past 25,000 turns back and one before 2000 turns forward, while anywhere between
        // it keeps its last direction.
        if (std::abs(screen.root->Velocity()) < 1000) {
            if (screen.root->Inset() > screen.root->VirtualScrollableArea() - 2000) {
                direction = -1;
            } else if (screen.root->Inset() < 2000) {
                direction = 1;
            }
            screen.root->SetVelocity(4000 * direction);
        }
        screen.loop.RunFrame(1.0 / 60);
    }
    state.counters["inset"] = screen.root->Inset();
}
BENCHMARK(RootScrollFrameWhileFlinging)->Unit(benchmark::kMicrosecond);

} // namespace

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Raycaster.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A full-screen background under 40 rows of 50 cells: 2,001 raycast
// targets, as a busy screen of cards and icons has.
struct Screen {
    Screen() {
        canvasObject.AddComponent<Platform::RectTransform>();
        canvasObject.AddComponent<Platform::Canvas>();
        Platform::GameObject& background = canvasObject.CreateChild("Background");
        background.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
        background.AddComponent<Platform::Image>();
        for (int row = 0; row < 40; ++row) {
            Platform::GameObject& line = canvasObject.CreateChild("Row");
            auto& lineRect = line.AddComponent<Platform::RectTransform>();
            lineRect.SetSizeDelta({1000, 40});
            lineRect.SetAnchoredPosition({0, -1000.0f + row * 50});
            for (int column = 0; column < 50; ++column) {
                Platform::GameObject& cell = line.CreateChild("Cell");
                auto& rect = cell.AddComponent<Platform::RectTransform>();
                rect.SetSizeDelta({16, 40});
                rect.SetAnchoredPosition({-490.0f + column * 20, 0});
                cell.AddComponent<Platform::Image>();
            }
        }
        loop.RunFrame(1.0 / 60);
    }

    Platform::PlayerLoop loop;
    Platform::SceneManager scenes{loop};
    Platform::Scene& scene = scenes.CreateScene("Bench");
    Platform::GameObject& canvasObject = scene.CreateGameObject("Canvas");
};

// The worst case: the point lies between the cells, so every target is
// looked at before the background (drawn first) is hit.
void RaycastThroughAllTargets(benchmark::State& state) {
    Screen screen;
    const glm::vec2 point{540, 1200};
    if (Platform::Raycaster::Raycast(point).Object == nullptr ||
        Platform::Raycaster::Raycast(point).Object->Name() != "Background") {
        state.SkipWithError("the point must reach the background");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Platform::Raycaster::Raycast(point));
    }
}
BENCHMARK(RaycastThroughAllTargets)->Unit(benchmark::kMicrosecond);

// The same after every cell moved, so every cached bound is measured
// again: the cost of the first raycast after a whole screen was laid out.
void RaycastAfterEveryCellMoved(benchmark::State& state) {
    Screen screen;
    const glm::vec2 point{540, 1200};
    std::vector<Platform::RectTransform*> cells;
    for (std::size_t row = 1; row < screen.canvasObject.ChildCount(); ++row) {
        const Platform::GameObject& line = screen.canvasObject.GetChild(row);
        for (std::size_t column = 0; column < line.ChildCount(); ++column) {
            cells.push_back(static_cast<Platform::RectTransform*>(&line.GetChild(column).GetTransform()));
        }
    }
    float shift = 0.25f;
    for (auto _ : state) {
        state.PauseTiming();
        shift = -shift;
        for (Platform::RectTransform* cell : cells) {
            cell->SetAnchoredPosition(cell->AnchoredPosition() + glm::vec2(shift, 0));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(Platform::Raycaster::Raycast(point));
    }
}
BENCHMARK(RaycastAfterEveryCellMoved)->Unit(benchmark::kMicrosecond);

// A tap on a cell through the event system: two raycasts and the delivery.
void TapThroughEventSystem(benchmark::State& state) {
    Screen screen;
    auto& events = screen.scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    const glm::vec2 point{540 - 490, 1200 - 1000};
    for (auto _ : state) {
        events.PointerDown(point);
        events.PointerUp(point);
        events.ProcessInput();
    }
}
BENCHMARK(TapThroughEventSystem)->Unit(benchmark::kMicrosecond);

} // namespace

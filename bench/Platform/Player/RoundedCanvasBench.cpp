// The cost of rounded shapes: the same 300 cards as plain quads and as
// rounded images (radius 24, one-pixel soft edge), drawn every frame and
// idle (draw list rebuilt and compared), with SDL2's software renderer.

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Player/CanvasRenderer.h"
#include "Platform/Player/Player.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Theme.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

// Builds the same grid in two variants that differ only in the component on each card, so a
// difference in time comes from the shape. As Scenes is built from Loop, Loop has to stay declared
// first.
struct CardCanvas {
    PlayerLoop Loop;
    SceneManager Scenes{Loop};
    SDL_Surface* Surface = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Rect Viewport{0, 0, 0, 0};

    CardCanvas(int height, bool rounded) {
        const int width = height * CanvasWidth / CanvasHeight;
        Viewport = SDL_Rect{0, 0, width, height};
        Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        Renderer = SDL_CreateSoftwareRenderer(Surface);
        GameObject& root = Scenes.CreateScene("Bench").CreateGameObject("Canvas");
        Canvas& canvas = root.AddComponent<Canvas>();
        for (int index = 0; index < 300; ++index) {
            GameObject& card = root.CreateChild();
            auto& rect = card.AddComponent<RectTransform>();
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({0, 0});
            rect.SetPivot({0, 0});
            // Index 299 falls in column 14, row 19, at (1008, 2280), and its card ends at (1078,
            // 2390).
            rect.SetAnchoredPosition(
                {static_cast<float>(index % 15) * 72.0F, static_cast<float>(index / 15) * 120.0F});
            rect.SetSizeDelta({70, 110});
            // Position, size and colour are common to both branches; the rounded one adds a radius
            // and nothing else.
            if (rounded) {
                auto& image = card.AddComponent<RoundedImage>();
                image.SetRadius(Theme::Radius::Button);
                image.SetColor(Theme::Colors::Surface);
            } else {
                card.AddComponent<Image>().SetColor(Theme::Colors::Surface);
            }
        }
        // Size first, then the forced update, so that layout is settled for the surface's
        // dimensions before a benchmark renders.
        canvas.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        Canvas::ForceUpdateCanvases();
    }
    ~CardCanvas() {
        // The software renderer still refers to the surface, hence this order.
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Surface);
    }
};

void BM_CardsDrawn(benchmark::State& state) {
    // The argument picks the variant: 0 builds plain images, 1 rounded ones.
    CardCanvas canvas(CanvasHeight, state.range(0) != 0);
    CanvasRenderer renderer(canvas.Renderer);
    renderer.Render(canvas.Viewport, true);
    for (auto _ : state) {
        renderer.Render(canvas.Viewport, true);
    }
}
BENCHMARK(BM_CardsDrawn)->ArgName("rounded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CardsIdle(benchmark::State& state) {
    CardCanvas canvas(CanvasHeight, state.range(0) != 0);
    CanvasRenderer renderer(canvas.Renderer);
    // This forced frame gives the timed passes a previous draw list to compare with; without it
    // the first of them would have none.
    renderer.Render(canvas.Viewport, true);
    for (auto _ : state) {
        // Passing false allows the frame to be skipped when nothing changed, where BM_CardsDrawn
        // passes true to force drawing.
        benchmark::DoNotOptimize(renderer.Render(canvas.Viewport, false));
    }
}
BENCHMARK(BM_CardsIdle)->ArgName("rounded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

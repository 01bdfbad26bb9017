// Offscreen rendering of a full canvas (300 images, 50 texts) with SDL2's
// software renderer: every frame drawn, and idle frames where nothing
// changed and only the draw list is rebuilt and compared.

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Player/CanvasRenderer.h"
#include "Platform/Player/Player.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <string>

using namespace Platform;

namespace {

// Both anchors and the pivot share the corner (0, 0), so the anchored position is a plain offset
// from the parent's corner and the size delta is the whole size: with equal anchors there is no
// stretch to add to it.
GameObject& Place(GameObject& parent, float x, float y, float width, float height) {
    GameObject& child = parent.CreateChild();
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({width, height});
    return child;
}

// Owns the scene and the SDL target that a benchmark draws into. Loop is declared before Scenes
// because Scenes is built from it, and is destroyed after it. The benchmarks create their
// CanvasRenderer after this object, so it is gone before the SDL renderer it was given is
// destroyed.
struct FullCanvas {
    PlayerLoop Loop;
    SceneManager Scenes{Loop};
    std::shared_ptr<Texture2D> Picture = Texture2D::Create(64, 64);
    std::shared_ptr<Sprite> PictureSprite;
    SDL_Surface* Surface = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Rect Viewport{0, 0, 0, 0};

    explicit FullCanvas(int height) {
        // Multiplying before dividing keeps the fraction of the aspect ratio until the end; a
        // height equal to CanvasHeight gives exactly CanvasWidth.
        const int width = height * CanvasWidth / CanvasHeight;
        Viewport = SDL_Rect{0, 0, width, height};
        Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        Renderer = SDL_CreateSoftwareRenderer(Surface);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The largest coordinate, 63, gives 252, so the gradient fits a byte without
                // wrapping.
                Picture->SetPixel(
                    x, y,
                    Color32{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, 255});
            }
        }
        Picture->Apply();
        PictureSprite = Sprite::Create(Picture, Rect{0, 0, 64, 64});

        Scene& scene = Scenes.CreateScene("Bench");
        GameObject& root = scene.CreateGameObject("Canvas");
        Canvas& canvas = root.AddComponent<Canvas>();
        // 300 images in a 15 × 20 grid, a third textured, some translucent.
        for (int index = 0; index < 300; ++index) {
            // Columns are 72 apart and rows 120, so index 16 lands in column 1, row 1, at (72,
            // 120). The 70 by 110 size leaves gaps, and images do not overlap one another.
            const float x = static_cast<float>(index % 15) * 72.0F;
            const float y = static_cast<float>(index / 15) * 120.0F;
            Image& image = Place(root, x, y, 70, 110).AddComponent<Image>();
            image.SetColor(Color{(index % 7) / 7.0F, (index % 5) / 5.0F, (index % 3) / 3.0F,
                                 index % 4 == 0 ? 0.6F : 1.0F});
            if (index % 3 == 0) {
                image.SetSprite(PictureSprite);
            }
        }
        // 50 texts of a line each.
        for (int index = 0; index < 50; ++index) {
            // The last text starts at 40 + 49 * 47 = 2343 and ends at 2389; a pitch of 47 for a
            // height of 46 keeps the lines apart.
            Text& text =
                Place(root, 20, 40.0F + static_cast<float>(index) * 47.0F, 1040, 46).AddComponent<Text>();
            text.SetFontSize(36);
            text.SetText("Bonus " + std::to_string(index) + ": promo code VELTRANE-" +
                         std::to_string(index * 37));
        }
        // There is no window to take a size from, so the surface's size is set by hand, before the
        // forced update that has to use it.
        canvas.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        Canvas::ForceUpdateCanvases();
    }
    ~FullCanvas() {
        // The renderer draws into the surface, so it must go first.
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Surface);
    }
};

void BM_FullCanvasDrawn(benchmark::State& state) {
    FullCanvas canvas(static_cast<int>(state.range(0)));
    CanvasRenderer renderer(canvas.Renderer);
    // One frame is rendered before timing starts, which keeps the one-off costs of first use out
    // of the figures.
    renderer.Render(canvas.Viewport, true);
    for (auto _ : state) {
        renderer.Render(canvas.Viewport, true);
    }
}
BENCHMARK(BM_FullCanvasDrawn)->Arg(HeadlessHeight)->Arg(CanvasHeight)->Unit(benchmark::kMillisecond);

void BM_FullCanvasIdle(benchmark::State& state) {
    FullCanvas canvas(HeadlessHeight);
    CanvasRenderer renderer(canvas.Renderer);
    renderer.Render(canvas.Viewport, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.Render(canvas.Viewport, false));
    }
    // The forced frame before the loop accounts for the 1. A higher count means that a timed pass
    // drew, and the figure would no longer be that of an idle frame.
    if (renderer.DrawnFrames() != 1) {
        state.SkipWithError("an idle frame was drawn");
    }
}
BENCHMARK(BM_FullCanvasIdle)->Unit(benchmark::kMicrosecond);

} // namespace

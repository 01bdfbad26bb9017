// The software renderer's shortcuts draw what the triangles would: upright
// rectangles of one colour, filled (without blending when opaque), cover
// the pixels the triangles would in the colour blending gives and keep
// their place among a mesh's other triangles,
// invisible and off-screen shapes are left out without changing the
// picture, and a shape half off screen still shows its part.

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Player/CanvasRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/Shadow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

constexpr int Width = 108;
constexpr int Height = 240;

// A canvas of 1080 × 2400 units drawn on 108 × 240 pixels: ten units a pixel.
class SoftwareCanvas : public ::testing::Test {
protected:
    SoftwareCanvas() {
        _root.AddComponent<Canvas>().SetScreenSize({Width, Height});
        _background = &Place(0, 0, 1080, 2400, Color{0, 0, 128 / 255.0F, 1});
    }
    ~SoftwareCanvas() override {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }

    // An image at (x, y) from the bottom-left, in canvas units.
    Image& Place(float x, float y, float width, float height, Color color) {
        GameObject& child = _root.CreateChild();
        auto& rect = child.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({width, height});
        Image& image = child.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    PixelImage Draw() {
        Canvas::ForceUpdateCanvases();
        _canvasRenderer.Render(SDL_Rect{0, 0, Width, Height}, true);
        return _canvasRenderer.Capture();
    }

    // The pixel `x` across and `y` up from the bottom-left.
    static Color32 At(const PixelImage& image, int x, int y) { return image.At(x, Height - 1 - y); }

    PlayerLoop _loop;
    SceneManager _scenes{_loop};
    GameObject& _root = _scenes.CreateScene("Canvas").CreateGameObject("Canvas");
    Image* _background = nullptr;
    SDL_Surface* _surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* _renderer = SDL_CreateSoftwareRenderer(_surface);
    CanvasRenderer _canvasRenderer{_renderer};
};

TEST_F(SoftwareCanvas, OpaqueAndBlendedRectanglesCoverTheSamePixels) {
    struct Case {
        float Alpha;
        Color32 Inside;
    };
    // 0.5 of white over the blue background, or white itself.
    for (const Case& shape :
         {Case{1.0F, Color32{255, 255, 255, 255}}, Case{0.5F, Color32{128, 128, 191, 255}}}) {
        SCOPED_TRACE(shape.Alpha);
        Image& image = Place(200, 300, 300, 400, Color{1, 1, 1, shape.Alpha});
        const PixelImage picture = Draw();
        // Pixels 20 to 49 across and 30 to 69 up.
        for (const auto& [x, y] :
             {std::pair{20, 30}, std::pair{49, 30}, std::pair{20, 69}, std::pair{49, 69}}) {
            const Color32 pixel = At(picture, x, y);
            EXPECT_NEAR(pixel.R, shape.Inside.R, 2) << x << ", " << y;
            EXPECT_NEAR(pixel.B, shape.Inside.B, 2) << x << ", " << y;
        }
        for (const auto& [x, y] :
             {std::pair{19, 40}, std::pair{50, 40}, std::pair{30, 29}, std::pair{30, 70}}) {
            EXPECT_EQ(At(picture, x, y), (Color32{0, 0, 128, 255})) << x << ", " << y;
        }
        Destroy(image.GetGameObject());
        _loop.RunFrame(0);
    }
}

TEST_F(SoftwareCanvas, FilledPartsOfAMeshKeepTheirOrderAndARoundedCardKeepsItsCorners) {
    // A half-clear shadow copy drawn beneath the image, offset 100 units right and down.
    Image& image = Place(200, 1000, 300, 300, Color{1, 1, 1, 1});
    auto& shadow = image.GetGameObject().AddComponent<Shadow>();
    shadow.SetEffectColor(Color{1, 0, 0, 0.5F});
    shadow.SetEffectDistance({100, -100});
    // A rounded opaque card, its middle and sides filled.
    GameObject& card = _root.CreateChild();
    auto& rect = card.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({200, 300});
    rect.SetSizeDelta({600, 400});
    auto& rounded = card.AddComponent<RoundedImage>();
    rounded.SetColor(Color{0, 1, 0, 1});
    rounded.SetRadius(100);
    const PixelImage picture = Draw();

    EXPECT_EQ(At(picture, 40, 110), (Color32{255, 255, 255, 255})) << "the image over its shadow";
    EXPECT_NEAR(At(picture, 55, 95).R, 128, 2) << "the shadow beside it";
    EXPECT_NEAR(At(picture, 55, 95).B, 64, 2) << "the shadow beside it";
    for (const auto& [x, y] :
         {std::pair{50, 50}, std::pair{21, 50}, std::pair{78, 50}, std::pair{50, 31}, std::pair{50, 68}}) {
        EXPECT_EQ(At(picture, x, y), (Color32{0, 255, 0, 255})) << x << ", " << y;
    }
    EXPECT_EQ(At(picture, 20, 30), (Color32{0, 0, 128, 255})) << "a rounded corner";
    EXPECT_EQ(At(picture, 79, 69), (Color32{0, 0, 128, 255})) << "a rounded corner";
}

TEST_F(SoftwareCanvas, InvisibleAndOffScreenShapesChangeNothingAndHalfShownOnesShowTheirPart) {
    const PixelImage before = Draw();
    Place(100, 100, 500, 500, Color{1, 0, 0, 0});
    Place(-900, 100, 500, 500, Color{1, 0, 0, 1});
    Place(100, 2500, 500, 500, Color{1, 0, 0, 0.5F});
    const PixelImage hidden = Draw();
    EXPECT_EQ(hidden.Pixels, before.Pixels);

    Place(-250, 2200, 500, 500, Color{0, 1, 0, 1});
    const PixelImage half = Draw();
    EXPECT_EQ(At(half, 0, 239), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(half, 24, 220), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(half, 25, 220), (Color32{0, 0, 128, 255}));
    EXPECT_EQ(At(half, 10, 219), (Color32{0, 0, 128, 255}));
}

} // namespace

/*
 * Builds one canvas scene in a headless player, lets the run save a screenshot, and checks colours
 * read back from the PNG. The helpers turn canvas units (y up) into image pixels (y down), so
 * objects are placed and sampled in the same coordinates. Place and AddRounded build the scene
 * inside the callback given to Player::Run, and the file is read after Run returns. Flat areas are
 * compared at single points within a tolerance, while text and the icon are checked by counting
 * pixels near their colour.
 */
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/SoftShadow.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"
#include "Platform/UI/Typography.h"
#include "Support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace Platform;

namespace {

constexpr float PixelsPerUnit = static_cast<float>(HeadlessWidth) / CanvasWidth;

int PixelX(float canvasX) {
    return static_cast<int>(canvasX * PixelsPerUnit);
}

// Flips the axis: canvas y 0 gives the last row, HeadlessHeight - 1, and a greater y gives a
// smaller row. The scale comes from the widths, so the image must keep the canvas's proportions.
int PixelY(float canvasY) {
    return HeadlessHeight - 1 - static_cast<int>(canvasY * PixelsPerUnit);
}

Color32 PixelAt(const PixelImage& image, float canvasX, float canvasY) {
    return image.At(PixelX(canvasX), PixelY(canvasY));
}

Color32 Expected(Color color) {
    return Color32::FromColor(color);
}

// Pixels inside the canvas rectangle whose colour lies within `tolerance`
// of `color` on every channel.
int CountNear(const PixelImage& image, const Rect& rect, Color32 color, int tolerance) {
    int count = 0;
    // The flip makes the rectangle's top the smaller row, so the loop starts at Max().y. Both ends
    // are included, so the rectangle must stop short of the canvas's top and right edges: an x
    // equal to CanvasWidth would map to about HeadlessWidth, one past the last column.
    for (int y = PixelY(rect.Max().y); y <= PixelY(rect.Y); ++y) {
        for (int x = PixelX(rect.X); x <= PixelX(rect.Max().x); ++x) {
            const Color32 pixel = image.At(x, y);
            if (std::abs(pixel.R - color.R) <= tolerance && std::abs(pixel.G - color.G) <= tolerance &&
                std::abs(pixel.B - color.B) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// Both anchors and the pivot sit at the bottom left, so `rect` is read as position and size in the
// parent's space. A child at {48, 380} in the card at {48, 1700} thus lies at canvas {96, 2080},
// which is HeadingRect's corner.
GameObject& Place(GameObject& parent, const std::string& name, const Rect& rect) {
    GameObject& child = parent.CreateChild(name);
    auto& transform = child.AddComponent<RectTransform>();
    transform.SetAnchorMin({0, 0});
    transform.SetAnchorMax({0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition(rect.Min());
    transform.SetSizeDelta({rect.Width, rect.Height});
    return child;
}

RoundedImage& AddRounded(GameObject& parent, const std::string& name, const Rect& rect, float radius,
                         Color color) {
    auto& image = Place(parent, name, rect).AddComponent<RoundedImage>();
    image.SetRadius(radius);
    image.SetColor(color);
    return image;
}

struct Sample {
    const char* What;
    float X;
    float Y;
    Color32 Expected;
    int Tolerance;
};

// Where each part of the test canvas lies, in canvas units (y up).
const Rect CardRect{48, 1700, 984, 500};
// The heading and the icon are placed relative to the card, so these two rectangles must be
// changed along with CardRect or the offsets used in the scene.
const Rect HeadingRect{96, 2080, 900, 60};
const Rect IconRect{96, 1760, 96, 96};
const Rect PillRect{48, 1400, 984, 120};
const Rect OutlineRect{48, 1200, 984, 120};
const Rect PopupRect{140, 500, 800, 500};
const Rect PictureRect{48, 100, 300, 300};
const Rect MaskRect{400, 100, 200, 300};
const Rect FadedRect{700, 100, 300, 300};

TEST(RoundedCanvasTest, HeadlessScreenshotShowsRoundedCardsPillOutlineShadowTextAndIcon) {
    Testing::TempDir temp;
    PlayerOptions options;
    options.Headless = true;
    options.DataDir = temp.Path() / "data";
    options.Screenshot = temp.Path() / "rounded.png";
    options.QuitAfterSeconds = 0.1;

    // One solid colour, so the stretched picture looks the same whichever texels are sampled or
    // blended.
    auto texture = Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, Color32{0, 200, 0, 255});
        }
    }
    texture->Apply();

    Player player(options, temp.Path());
    const PlayerRunResult result = player.Run([&](PlayerContext& context) -> std::function<void()> {
        GameObject& canvas = context.Scenes.CreateScene("Test").CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        Place(canvas, "Background", {0, 0, CanvasWidth, CanvasHeight})
            .AddComponent<Image>()
            .SetColor(Theme::Colors::Background);

        GameObject& card =
            AddRounded(canvas, "Card", CardRect, Theme::Radius::Card, Theme::Colors::Surface).GetGameObject();
        Theme::AddText(Place(card, "Heading", {48, 380, HeadingRect.Width, HeadingRect.Height}),
                       "Привет, Inter", Theme::Type::Heading);
        Theme::AddIcon(Place(card, "Icon", {48, 60, IconRect.Width, IconRect.Height}), Theme::Icons::Home, 96,
                       Theme::Colors::Accent);

        GameObject& pill = AddRounded(canvas, "Primary", PillRect, Theme::Radius::Pill, Theme::Colors::Accent)
                               .GetGameObject();
        Theme::AddText(Place(pill, "Label", {0, 0, PillRect.Width, PillRect.Height}), "Continue",
                       Theme::Type::Button, Theme::Colors::TextOnAccent)
            .SetAlignment(TextAnchor::MiddleCenter);

        AddRounded(canvas, "Secondary", OutlineRect, Theme::Radius::Pill, Theme::Colors::Accent)
            .SetOutlineWidth(16);

        // Created before the popup with the same rectangle and radius, so that the popup covers
        // it; the popup sample expects its plain surface colour.
        Place(canvas, "PopupShadow", PopupRect).AddComponent<SoftShadow>().SetRadius(Theme::Radius::Card);
        AddRounded(canvas, "Popup", PopupRect, Theme::Radius::Card, Theme::Colors::RaisedSurface);

        AddRounded(canvas, "Picture", PictureRect, Theme::Radius::Pill, Colors::White)
            .SetSprite(Sprite::Create(texture, Rect{0, 0, 4, 4}));

        GameObject& window = Place(canvas, "Window", MaskRect);
        window.AddComponent<RectMask2D>();
        // Spans canvas x 300 to 700, while the mask lets through 400 to 600. The sample at x 380
        // therefore lies on the image but outside the mask.
        AddRounded(window, "Clipped", {-100, 0, 400, 300}, Theme::Radius::Card, Colors::White);

        GameObject& faded = Place(canvas, "Faded", FadedRect);
        faded.AddComponent<CanvasGroup>().SetAlpha(0.5F);
        AddRounded(faded, "Half", {0, 0, FadedRect.Width, FadedRect.Height}, Theme::Radius::Card,
                   Colors::White);
        return {};
    });
    ASSERT_EQ(result.ExitCode, 0);
    const PixelImage shot = PngFile::Read(options.Screenshot);
    // The pixel helpers calculate with HeadlessWidth, so a picture of another width would put the
    // samples in the wrong places.
    ASSERT_EQ(shot.Width, HeadlessWidth);

    const Color32 background = Expected(Theme::Colors::Background);
    const Color32 surface = Expected(Theme::Colors::Surface);
    const Color32 accent = Expected(Theme::Colors::Accent);
    // Corner samples lie 4 units in from both sides, so they show the background only if the
    // corner is cut: the point leaves the arc once (r - 4) * 1.414 exceeds r, from a radius of
    // about 14. The last row is written as numbers that depend on the theme: half of 255 plus half
    // of a background channel near 11 gives 133.
    const Sample samples[] = {
        {"card inside", 540, 1950, surface, 1},
        {"card near its straight left edge", 56, 1950, surface, 2},
        {"outside the card's rounded corner", 52, 2196, background, 1},
        {"pill middle", 540, 1430, accent, 1},
        {"pill's round end at half height", 56, 1460, accent, 2},
        {"outside the pill's corner", 52, 1404, background, 1},
        {"outline band", 56, 1260, accent, 3},
        {"inside the outline", 540, 1260, background, 1},
        {"popup", 540, 750, Expected(Theme::Colors::RaisedSurface), 1},
        {"far from the popup's shadow", 540, 420, background, 1},
        {"rounded picture's middle", 198, 250, {0, 200, 0, 255}, 1},
        {"outside the rounded picture", 52, 104, background, 1},
        {"rounded image inside its mask", 500, 250, {255, 255, 255, 255}, 1},
        {"rounded image left of its mask", 380, 250, background, 1},
        {"half-alpha group over the background", 850, 250, {133, 133, 143, 255}, 2},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.What);
        const Color32 pixel = PixelAt(shot, sample.X, sample.Y);
        EXPECT_NEAR(pixel.R, sample.Expected.R, sample.Tolerance);
        EXPECT_NEAR(pixel.G, sample.Expected.G, sample.Tolerance);
        EXPECT_NEAR(pixel.B, sample.Expected.B, sample.Tolerance);
    }

    // The shadow darkens the background just under the popup, more near it.
    const Color32 underPopup = PixelAt(shot, 540, 496);
    const Color32 lower = PixelAt(shot, 540, 480);
    // The two points lie 4 and 20 units below the popup's bottom edge at y 500. The farther one
    // may already equal the background, so the shadow's reach can vary a little.
    EXPECT_LT(underPopup.B, background.B - 4);
    EXPECT_LT(underPopup.B, lower.B);
    EXPECT_LE(lower.B, background.B);

    // The heading draws white glyphs inside its box, the icon accent ones.
    EXPECT_GT(CountNear(shot, HeadingRect, Expected(Theme::Colors::Text), 40), 60);
    // The counts are lower bounds, since blended edge pixels may fall outside the tolerance of 40.
    EXPECT_GT(CountNear(shot, IconRect, accent, 40), 150);
    // The button label is navy on the accent.
    EXPECT_GT(CountNear(shot, {300, 1430, 480, 60}, Expected(Theme::Colors::TextOnAccent), 40), 40);

    // Kept for a look by eye when asked for.
    if (const char* keep = std::getenv("COMPANION_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(options.Screenshot, keep,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace

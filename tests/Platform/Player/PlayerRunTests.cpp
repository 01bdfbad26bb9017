#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Text.h"
#include "Support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Platform;

namespace {

// Canvas units to screenshot pixels: the headless screen is 405 × 900 for
// the 1080 × 2400 canvas, and PNG rows go top down.
constexpr float PixelsPerUnit = static_cast<float>(HeadlessWidth) / CanvasWidth;

Color32 PixelAt(const PixelImage& image, float canvasX, float canvasY) {
    const int x = static_cast<int>(canvasX * PixelsPerUnit);
    const int y = HeadlessHeight - 1 - static_cast<int>(canvasY * PixelsPerUnit);
    return image.At(x, y);
}

// A rectangle with its bottom-left corner at (x, y) canvas units under `parent`.
GameObject& Place(GameObject& parent, const std::string& name, float x, float y, float width, float height) {
    GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({width, height});
    return child;
}

Image& AddImage(GameObject& parent, const std::string& name, float x, float y, float width, float height,
                Color color) {
    auto& image = Place(parent, name, x, y, width, height).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

class PlayerRunTest : public ::testing::Test {
protected:
    PlayerOptions Headless() const {
        PlayerOptions options;
        options.Headless = true;
        options.DataDir = _temp.Path() / "data";
        return options;
    }

    std::filesystem::path WriteScript(const std::string& text) const {
        const auto path = _temp.Path() / "input.txt";
        std::ofstream(path) << text;
        return path;
    }

    // Runs the player on `build`, which fills the canvas object; `stop`
    // runs as the application stops, while the objects still live.
    PlayerRunResult Run(PlayerOptions options, std::function<void(GameObject& canvas)> build,
                        std::function<void()> stop = {}) {
        Player player(std::move(options), _temp.Path());
        return player.Run([&build, &stop](PlayerContext& context) -> std::function<void()> {
            Scene& scene = context.Scenes.CreateScene("Test");
            GameObject& canvas = scene.CreateGameObject("Canvas");
            canvas.AddComponent<Canvas>();
            scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
            build(canvas);
            return stop;
        });
    }

    Testing::TempDir _temp;
};

struct Sample {
    const char* What;
    float X;
    float Y;
    Color32 Expected;
};

TEST_F(PlayerRunTest, HeadlessScreenshotShowsImagesTextMaskAndHalfAlphaGroup) {
    auto texture = Texture2D::Create(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            texture->SetPixel(x, y, Color32{0, 255, 0, 255});
        }
    }
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect{0, 0, 2, 2});

    PlayerOptions options = Headless();
    options.Screenshot = _temp.Path() / "last.png";
    options.QuitAfterSeconds = 0.1;
    const auto scripted = _temp.Path() / "scripted.png";
    options.Script = WriteScript("wait 2f\nscreenshot " + scripted.string() + "\n");
    const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
        AddImage(canvas, "Blue", 100, 2000, 400, 300, Color{0, 0, 1, 1});
        Image& green = AddImage(canvas, "Green", 600, 2000, 400, 300, Colors::White);
        green.SetSprite(sprite);

        GameObject& window = Place(canvas, "Window", 100, 1200, 400, 400);
        window.AddComponent<RectMask2D>();
        AddImage(window, "Red", -100, -200, 1000, 800, Color{1, 0, 0, 1});

        GameObject& faded = Place(canvas, "Faded", 600, 1200, 400, 400);
        faded.AddComponent<CanvasGroup>().SetAlpha(0.5F);
        AddImage(faded, "White", 0, 0, 400, 400, Colors::White);

        GameObject& hiding = Place(canvas, "HidingMask", 100, 100, 400, 250);
        hiding.AddComponent<Image>().SetColor(Colors::White);
        hiding.AddComponent<Mask>().SetShowMaskGraphic(false);
        AddImage(hiding, "Cyan", -100, -50, 300, 400, Color{0, 1, 1, 1});

        GameObject& outer = Place(canvas, "Outer", 600, 100, 400, 250);
        outer.AddComponent<CanvasGroup>().SetAlpha(0.5F);
        GameObject& inner = Place(outer, "Inner", 0, 0, 400, 250);
        inner.AddComponent<CanvasGroup>().SetAlpha(0.5F);
        auto& disabled = inner.AddComponent<CanvasGroup>();
        disabled.SetAlpha(0.0F);
        disabled.SetEnabled(false);
        AddImage(inner, "Quarter", 0, 0, 400, 250, Colors::White);

        Text& caption = Place(canvas, "Caption", 100, 800, 900, 200).AddComponent<Text>();
        caption.SetFontSize(90);
        caption.SetText("Hello, Wörld!");

        Text& text = Place(canvas, "Label", 100, 400, 900, 400).AddComponent<Text>();
        text.SetFontSize(300);
        text.SetText("\u2588\u2588");
        text.SetColor(Color{1, 1, 0, 1});
    });
    ASSERT_EQ(result.ExitCode, 0);

    const PixelImage shot = PngFile::Read(options.Screenshot);
    ASSERT_EQ(shot.Width, HeadlessWidth);
    ASSERT_EQ(shot.Height, HeadlessHeight);
    // The canvas never changed, so the script's screenshot is the same picture.
    EXPECT_EQ(PngFile::Read(scripted).Pixels, shot.Pixels);
    const Sample samples[] = {
        {"image colour", 300, 2150, {0, 0, 255, 255}},
        {"sprite texture", 800, 2150, {0, 255, 0, 255}},
        {"background", 550, 2150, {0, 0, 0, 255}},
        {"masked child inside the mask", 300, 1400, {255, 0, 0, 255}},
        {"masked child left of the mask", 50, 1400, {0, 0, 0, 255}},
        {"masked child below the mask", 300, 1100, {0, 0, 0, 255}},
        {"masked child right of the mask", 540, 1400, {0, 0, 0, 255}},
        {"half-alpha group", 800, 1400, {128, 128, 128, 255}},
        {"text glyph", 150, 600, {255, 255, 0, 255}},
        {"right of the text", 1050, 600, {0, 0, 0, 255}},
        {"child of a mask that hides its own graphic", 150, 200, {0, 255, 255, 255}},
        {"child clipped by a mask that hides its own graphic", 50, 200, {0, 0, 0, 255}},
        {"graphic hidden by its own mask", 400, 200, {0, 0, 0, 255}},
        {"nested half-alpha groups, a disabled one ignored", 800, 200, {64, 64, 64, 255}},
    };
    for (const Sample& sample : samples) {
        const Color32 pixel = PixelAt(shot, sample.X, sample.Y);
        SCOPED_TRACE(sample.What);
        EXPECT_NEAR(pixel.R, sample.Expected.R, 2);
        EXPECT_NEAR(pixel.G, sample.Expected.G, 2);
        EXPECT_NEAR(pixel.B, sample.Expected.B, 2);
        EXPECT_EQ(pixel.A, 255);
    }
}

struct TapCase {
    const char* Name;
    std::string Script;
    int ExpectedClicks;
};

TEST_F(PlayerRunTest, ScriptedTapsAndDragsReachTheButtonsClickOnlyWhenTheyShould) {
    // The button covers canvas x 200..600, y 1000..1400.
    const TapCase cases[] = {
        {"tap on the button", "wait 2f\ntap 400 1200\nwait 2f\nquit\n", 1},
        {"two taps", "tap 400 1200\ntap 250 1050\nwait 1f\n", 2},
        {"tap beside the button", "tap 700 1200\nwait 2f\nquit\n", 0},
        {"drag off the button", "drag 400 1200 900 1200 0.25\nwait 2f\n", 0},
        {"wait outlasts the script", "wait 0.5s\ntap 400 1200\n", 1},
    };
    for (const TapCase& test : cases) {
        SCOPED_TRACE(test.Name);
        int clicks = 0;
        CompositeDisposable subscriptions;
        PlayerOptions options = Headless();
        options.Script = WriteScript(test.Script);
        const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
            Image& image = AddImage(canvas, "Button", 200, 1000, 400, 400, Colors::White);
            auto& button = image.GetGameObject().AddComponent<Button>();
            subscriptions.Add(button.OnClick().Subscribe([&clicks](Unit) { ++clicks; }));
        });
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(clicks, test.ExpectedClicks);
    }
}

TEST_F(PlayerRunTest, ScriptedTypingAndKeysEditTheFocusedField) {
    InputField* field = nullptr;
    std::string text;
    PlayerOptions options = Headless();
    options.Script = WriteScript("# focus the field, then edit it\n"
                                 "tap 540 1200\n"
                                 "type hello # not a comment\n"
                                 "key home\n"
                                 "key delete\n"
                                 "key END\n"
                                 "type !\n"
                                 "wait 1f\n");
    const PlayerRunResult result = Run(
        options,
        [&](GameObject& canvas) {
            Image& background = AddImage(canvas, "Field", 140, 1100, 800, 200, Colors::White);
            Text& label = Place(background.GetGameObject(), "Text", 0, 0, 800, 200).AddComponent<Text>();
            field = &background.GetGameObject().AddComponent<InputField>();
            field->SetTextComponent(&label);
        },
        [&] { text = field->GetText(); });
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(text, "ello # not a comment!");
}

// Changes what it shows: the image's colour or its texture's pixels, every `period` frames.
class Changer : public Component {
public:
    enum class What { Nothing, Colour, Pixels };
    Changer(What what, int period, std::shared_ptr<Texture2D> texture)
        : _what(what), _period(period), _texture(std::move(texture)) {}

protected:
    void Update() override {
        if (_what == What::Nothing || ++_frames % _period != 0) {
            return;
        }
        const auto shade = static_cast<std::uint8_t>(_frames % 256);
        if (_what == What::Colour) {
            GetComponent<Image>()->SetColor(Color32{shade, 0, 0, 255}.ToColor());
        } else {
            _texture->SetPixel(0, 0, Color32{0, shade, 0, 255});
            _texture->Apply();
        }
    }

private:
    What _what;
    int _period;
    std::shared_ptr<Texture2D> _texture;
    int _frames = 0;
};

struct RedrawCase {
    const char* Name;
    Changer::What What;
    int Period;
    std::uint64_t ExpectedDrawn;
};

TEST_F(PlayerRunTest, RedrawsOnlyFramesWhoseCanvasChanged) {
    // One second at the fixed 60 Hz: the first frame is always drawn.
    const RedrawCase cases[] = {
        {"idle canvas", Changer::What::Nothing, 1, 1},
        {"colour every frame", Changer::What::Colour, 1, 60},
        {"texture pixels every tenth frame", Changer::What::Pixels, 10, 1 + 6},
    };
    for (const RedrawCase& test : cases) {
        SCOPED_TRACE(test.Name);
        auto texture = Texture2D::Create(4, 4);
        texture->Apply();
        auto sprite = Sprite::Create(texture, Rect{0, 0, 4, 4});
        PlayerOptions options = Headless();
        options.QuitAfterSeconds = 1.0;
        const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
            Image& image = AddImage(canvas, "Image", 100, 100, 500, 500, Colors::White);
            image.SetSprite(sprite);
            AddImage(canvas, "Other", 600, 600, 100, 100, Color{0, 0, 1, 1});
            image.GetGameObject().AddComponent<Changer>(test.What, test.Period, texture);
        });
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Frames, 60);
        EXPECT_EQ(result.DrawnFrames, test.ExpectedDrawn);
    }
}

struct ExitCase {
    const char* Name;
    std::string Script;
    int ExpectedExitCode;
};

TEST_F(PlayerRunTest, BadScriptsEndTheRunWithTheUsageExitCodeBeforeAnyFrame) {
    const ExitCase cases[] = {
        {"bad line", "wait 1f\ntap 1\n", UsageExitCode},
        {"good script", "wait 1f\nquit\n", 0},
    };
    for (const ExitCase& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerOptions options = Headless();
        options.Script = WriteScript(test.Script);
        const PlayerRunResult result = Run(options, [](GameObject&) {});
        EXPECT_EQ(result.ExitCode, test.ExpectedExitCode);
    }
    PlayerOptions missing = Headless();
    missing.Script = _temp.Path() / "missing.txt";
    EXPECT_EQ(Run(missing, [](GameObject&) {}).ExitCode, UsageExitCode);
    PlayerOptions badCamera = Headless();
    badCamera.CameraImage = WriteScript("not a picture");
    EXPECT_EQ(Run(badCamera, [](GameObject&) {}).ExitCode, UsageExitCode);
}

} // namespace

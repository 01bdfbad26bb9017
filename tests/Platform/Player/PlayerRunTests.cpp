/*
 * Runs the whole player headless on small canvases and judges it from outside, by exit code, frame
 * counts, screenshots, error output and clicks. Each test writes an input script or sets a quit
 * time, then passes a callback that fills the canvas before the frames run. Small components
 * change the scene at chosen frames, so script waits and scene events share one fixed 60 Hz clock.
 * The scene's objects live only as long as the run, so results are copied into locals by callbacks
 * or read from files afterwards.
 */
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Log/Debug.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/Tween.h"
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

// Samples one pixel by canvas position, rounding down. At 0.375 pixels a unit, (300, 2150) becomes
// column 112 and, with 806 rows counted up from the bottom, row 899 - 806 = 93. Points should lie
// well inside a shape, as one pixel spans more than two units.
Color32 PixelAt(const PixelImage& image, float canvasX, float canvasY) {
    const int x = static_cast<int>(canvasX * PixelsPerUnit);
    const int y = HeadlessHeight - 1 - static_cast<int>(canvasY * PixelsPerUnit);
    return image.At(x, y);
}

// A rectangle with its bottom-left corner at (x, y) canvas units under `parent`.
GameObject& Place(GameObject& parent, const std::string& name, float x, float y, float width, float height) {
    GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<RectTransform>();
    // Both anchors and the pivot sit at the lower-left corner, so the position is a plain offset
    // from the parent's corner and the size delta is the size itself. Spread anchors would add the
    // parent's size to it.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({width, height});
    return child;
}

// The colour multiplies a sprite's texture, so white shows the texture unchanged; without a sprite
// the rectangle is filled with the colour.
Image& AddImage(GameObject& parent, const std::string& name, float x, float y, float width, float height,
                Color color) {
    auto& image = Place(parent, name, x, y, width, height).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// Gives each test a temporary folder and a way to run the player on a canvas of its own. A test
// takes the headless options, adds a script, screenshot or quit time, and passes them to Run,
// which returns when the player has ended.
class PlayerRunTest : public ::testing::Test {
protected:
    // Fast frames: the player's clock only, never the wall clock.
    PlayerOptions Headless() const {
        PlayerOptions options;
        options.Headless = true;
        options.Fast = true;
        // Data goes into the test's own folder, so a run neither reads nor leaves state elsewhere.
        options.DataDir = _temp.Path() / "data";
        return options;
    }

    // Every call writes the same file, so a later script replaces an earlier one, and only one can
    // be in use at a time. The stream closes within its statement, before the player opens the
    // path.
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
        // The callbacks are captured by reference, which holds because the player runs to its end
        // inside this call. The inner callback returns `stop` for the player to call at shutdown;
        // an empty one means nothing to do.
        return player.Run([&build, &stop](PlayerContext& context) -> std::function<void()> {
            Scene& scene = context.Scenes.CreateScene("Test");
            GameObject& canvas = scene.CreateGameObject("Canvas");
            canvas.AddComponent<Canvas>();
            // Taps and typing need an event system in the scene, so it is made here for all tests
            // alike.
            scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
            build(canvas);
            return stop;
        });
    }

    // Lives as long as the fixture, so screenshots can still be read after the player is gone.
    Testing::TempDir _temp;
};

// A point in canvas units and the colour expected there. `What` labels a failure.
struct Sample {
    const char* What;
    float X;
    float Y;
    Color32 Expected;
};

// Draws one picture with many features side by side and then samples points chosen so that each
// feature, if broken, would give another colour. The background is black, so a half-clear white
// comes out as about 128.
TEST_F(PlayerRunTest, HeadlessScreenshotShowsImagesTextMaskAndHalfAlphaGroup) {
    auto texture = Texture2D::Create(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            // The texture is pure green while the image using it is white, so green on screen can
            // only come from the texture.
            texture->SetPixel(x, y, Color32{0, 255, 0, 255});
        }
    }
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect{0, 0, 2, 2});

    PlayerOptions options = Headless();
    options.Screenshot = _temp.Path() / "last.png";
    // 0.1 s is six frames, which leaves room for the script's two-frame wait and its screenshot.
    options.QuitAfterSeconds = 0.1;
    const auto scripted = _temp.Path() / "scripted.png";
    options.Script = WriteScript("wait 2f\nscreenshot " + scripted.string() + "\n");
    const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
        AddImage(canvas, "Blue", 100, 2000, 400, 300, Color{0, 0, 1, 1});
        Image& green = AddImage(canvas, "Green", 600, 2000, 400, 300, Colors::White);
        green.SetSprite(sprite);

        // The window spans x 100..500 and y 1200..1600, while its red child spans 0..1000 and
        // 1000..1800. The points to the left, below and to the right of the window therefore lie
        // on the child and are black only if the mask clips it.
        GameObject& window = Place(canvas, "Window", 100, 1200, 400, 400);
        window.AddComponent<RectMask2D>();
        AddImage(window, "Red", -100, -200, 1000, 800, Color{1, 0, 0, 1});

        GameObject& faded = Place(canvas, "Faded", 600, 1200, 400, 400);
        faded.AddComponent<CanvasGroup>().SetAlpha(0.5F);
        AddImage(faded, "White", 0, 0, 400, 400, Colors::White);

        // The mask spans x 100..500 and y 100..350, and its cyan child x 0..300. At x 150 the
        // child shows, at x 50 it is clipped, and at x 400 there is only the mask's own white
        // graphic, which must stay hidden.
        GameObject& hiding = Place(canvas, "HidingMask", 100, 100, 400, 250);
        hiding.AddComponent<Image>().SetColor(Colors::White);
        hiding.AddComponent<Mask>().SetShowMaskGraphic(false);
        AddImage(hiding, "Cyan", -100, -50, 300, 400, Color{0, 1, 1, 1});

        // Nested groups multiply: 0.5 × 0.5 = 0.25 of white is about 64. The second group on the
        // inner object has alpha 0 but is disabled; if it counted, the point would be black.
        GameObject& outer = Place(canvas, "Outer", 600, 100, 400, 250);
        outer.AddComponent<CanvasGroup>().SetAlpha(0.5F);
        GameObject& inner = Place(outer, "Inner", 0, 0, 400, 250);
        inner.AddComponent<CanvasGroup>().SetAlpha(0.5F);
        auto& disabled = inner.AddComponent<CanvasGroup>();
        disabled.SetAlpha(0.0F);
        disabled.SetEnabled(false);
        AddImage(inner, "Quarter", 0, 0, 400, 250, Colors::White);

        // No sample falls on this caption. It takes part through the comparison of the two
        // screenshots, with a letter outside ASCII among the rest.
        Text& caption = Place(canvas, "Caption", 100, 800, 900, 200).AddComponent<Text>();
        caption.SetFontSize(90);
        caption.SetText("Hello, Wörld!");

        Text& text = Place(canvas, "Label", 100, 400, 900, 400).AddComponent<Text>();
        text.SetFontSize(300);
        // U+2588 is the full block, a solid glyph, so the sampled point lands on ink and not in a
        // gap within a letter.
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
        // A tolerance of 2 allows for rounding in the blending. Alpha is compared exactly, because
        // the finished picture must be opaque even where half-clear shapes were drawn.
        const Color32 pixel = PixelAt(shot, sample.X, sample.Y);
        SCOPED_TRACE(sample.What);
        EXPECT_NEAR(pixel.R, sample.Expected.R, 2);
        EXPECT_NEAR(pixel.G, sample.Expected.G, 2);
        EXPECT_NEAR(pixel.B, sample.Expected.B, 2);
        EXPECT_EQ(pixel.A, 255);
    }
}

// A script and the number of clicks the button should report after it has run.
struct TapCase {
    const char* Name;
    std::string Script;
    int ExpectedClicks;
};

// Covers presses that start and end on the button, miss it, or leave it. The drag starts at x 400
// on the button and is released at x 900, beyond its edge at 600, so it is no click. Scripts
// without a quit line also end the run with code 0.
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
        // Declared after the counter, so it is destroyed first and the subscription ends while the
        // counter it refers to still exists.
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

// Follows the text through each key: typing gives \"hello # not a comment\", home and delete
// remove the h, and end with \"!\" appends at the back. A # opens a comment only at the start of a
// line; later in a line it is typed. Key names are accepted in either case.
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
            // The field goes on the same object as the image that the tap at (540, 1200) hits,
            // since that tap is what gives it focus. The pointer is good only while the scene
            // lives, so the text is copied out in the stop callback.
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
    // `Nothing` leaves the canvas idle, `Colour` changes the image component, and `Pixels` changes
    // only the texture beneath an untouched image.
    enum class What { Nothing, Colour, Pixels };
    Changer(What what, int period, std::shared_ptr<Texture2D> texture)
        : _what(what), _period(period), _texture(std::move(texture)) {}

protected:
    void Update() override {
        // The counter goes up before the test, so the first change comes on frame `period` and not
        // on the first frame: a period of 10 gives frames 10, 20 and so on. `Nothing` returns
        // before counting.
        if (_what == What::Nothing || ++_frames % _period != 0) {
            return;
        }
        // The shade follows the frame count, so within a run of 60 frames each change sets a value
        // not used before. Setting an equal colour again would be no real change.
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
    // Shared with the test and its sprite, so writing pixels here alters what the image shows.
    std::shared_ptr<Texture2D> _texture;
    int _frames = 0;
};

// What to change, how often, and how many of the run's frames should be drawn.
struct RedrawCase {
    const char* Name;
    Changer::What What;
    int Period;
    std::uint64_t ExpectedDrawn;
};

// Separates frames run from frames drawn. All cases run 60 frames; the idle canvas draws one, a
// colour changed each frame draws all 60, and pixels changed on frames 10, 20, 30, 40, 50 and 60
// add six to the first.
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
            // A second image that never changes, so the canvas holds still content next to the
            // changing one.
            AddImage(canvas, "Other", 600, 600, 100, 100, Color{0, 0, 1, 1});
            image.GetGameObject().AddComponent<Changer>(test.What, test.Period, texture);
        });
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Frames, 60);
        EXPECT_EQ(result.DrawnFrames, test.ExpectedDrawn);
    }
}

// Keeps its object inside its mask for the first frames, moves it out of
// the mask for a while, then back in.
class OutAndBack : public Component {
protected:
    void Update() override {
        ++_frames;
        // Frames 10 to 29 are spent away. An offset of -1000 puts the 400-unit picture wholly
        // below its 400-unit window, so no part of it is left to show.
        const bool away = _frames >= 10 && _frames < 30;
        GetComponent<RectTransform>()->SetAnchoredPosition({0, away ? -1000.0F : 0.0F});
    }

private:
    int _frames = 0;
};

// Takes screenshots before, during and after the time away, at about frames 5, 20 and 40. Each
// lies several frames from the moves at 10 and 30, so a frame more or less in the script's timing
// does not matter. The sampled point is the window's centre.
TEST_F(PlayerRunTest, APictureMovedOutOfItsMaskAndBackShowsItsPixelsAgain) {
    auto texture = Texture2D::Create(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            texture->SetPixel(x, y, Color32{0, 255, 0, 255});
        }
    }
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect{0, 0, 2, 2});
    PlayerOptions options = Headless();
    const auto before = _temp.Path() / "before.png";
    const auto away = _temp.Path() / "away.png";
    const auto back = _temp.Path() / "back.png";
    options.Script = WriteScript("wait 5f\nscreenshot " + before.string() + "\nwait 15f\nscreenshot " +
                                 away.string() + "\nwait 20f\nscreenshot " + back.string() + "\n");
    const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
        GameObject& window = Place(canvas, "Window", 100, 1000, 400, 400);
        window.AddComponent<RectMask2D>();
        Image& picture = AddImage(window, "Picture", 0, 0, 400, 400, Colors::White);
        picture.SetSprite(sprite);
        picture.GetGameObject().AddComponent<OutAndBack>();
    });
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_EQ(PixelAt(PngFile::Read(before), 300, 1200), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(PngFile::Read(away), 300, 1200), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(PngFile::Read(back), 300, 1200), (Color32{0, 255, 0, 255}));
}

// Shared by the tests that need only a script and the exit code it should lead to.
struct ExitCase {
    const char* Name;
    std::string Script;
    int ExpectedExitCode;
};

// The faulty tap has one coordinate and stands on the second line, after a valid wait, yet the run
// gives the usage code. The good script shows that the same setup otherwise ends with 0.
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
    // These options are filled in directly and skip the command-line checks, so the player itself
    // has to refuse a missing script.
    PlayerOptions missing = Headless();
    missing.Script = _temp.Path() / "missing.txt";
    EXPECT_EQ(Run(missing, [](GameObject&) {}).ExitCode, UsageExitCode);
    PlayerOptions badCamera = Headless();
    // The helper serves here to write any text file: this one exists and can be read, but does not
    // hold an image.
    badCamera.CameraImage = WriteScript("not a picture");
    EXPECT_EQ(Run(badCamera, [](GameObject&) {}).ExitCode, UsageExitCode);
}

// Shows its object (or logs `line`) once `frames` frames have run.
class ShowLater : public Component {
public:
    // Either part may be left out: a null object shows nothing and an empty line logs nothing.
    ShowLater(GameObject* shown, int frames, std::string line = {})
        : _shown(shown), _frames(frames), _line(std::move(line)) {}

protected:
    void Update() override {
        // Acts once, on the update that brings the counter to zero; after that it runs on below
        // zero. The starting count must be at least 1, as 0 would go straight to -1 and never act.
        if (--_frames != 0) {
            return;
        }
        if (_shown != nullptr) {
            _shown->SetActive(true);
        }
        if (!_line.empty()) {
            Debug::Log(_line);
        }
    }

private:
    // Not owned. The object belongs to the same scene and has to outlive this component's
    // countdown.
    GameObject* _shown;
    int _frames;
    std::string _line;
};

// Builds a white button with a black label that adds its object name to `clicks`. Name and label
// can differ, which lets a test tell a match by name from one by text. The list is held by
// reference and must outlive the run, while the subscription ends with the object.
Button& AddButton(GameObject& parent, const std::string& name, float x, float y, const std::string& label,
                  std::vector<std::string>& clicks) {
    Image& image = AddImage(parent, name, x, y, 400, 200, Colors::White);
    Text& text = Place(image.GetGameObject(), "Label", 0, 0, 400, 200).AddComponent<Text>();
    text.SetText(label);
    text.SetColor(Colors::Black);
    auto& button = image.GetGameObject().AddComponent<Button>();
    button.OnClick()
        .Subscribe([&clicks, name](Unit) { clicks.push_back(name); })
        .AddTo(image.GetGameObject().GetCancellationTokenOnDestroy());
    return button;
}

// The names of the buttons clicked, in order, and the exit code; an empty list goes with a script
// that fails.
struct TapTargetCase {
    const char* Name;
    std::string Script;
    std::vector<std::string> Clicks;
    int ExitCode;
};

// A tap can name its target by object name, path ending or shown text, and then waits for it to
// become reachable. If that does not happen, the script stops there with code 1: in the last case
// the second line would click StartButton, so the empty list proves it was not run.
TEST_F(PlayerRunTest, TapTargetClicksTheTopMostReachableObjectNamingOrShowingIt) {
    const TapTargetCase cases[] = {
        {"by name, any case", "tap startbutton\n", {"StartButton"}, 0},
        {"by the end of the path", "tap Panel/Help\n", {"Help"}, 0},
        {"by a shown text, any case", "tap GET STARTED\n", {"StartButton"}, 0},
        {"by a part of a shown text", "tap started\n", {"StartButton"}, 0},
        {"the top-most of two that match", "tap Button\n", {"PopupButton"}, 0},
        {"one that appears later", "tap Later\n", {"Later"}, 0},
        {"a covered one cannot be tapped", "tap Covered\n", {}, 1},
        {"a disabled one cannot be tapped", "tap Disabled\n", {}, 1},
        {"a hidden text names nothing", "tap Secret\n", {}, 1},
        {"a plain image is not clickable", "tap Backdrop\n", {}, 1},
        {"the failing line ends the script", "tap Nothing\ntap StartButton\n", {}, 1},
    };
    for (const TapTargetCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::vector<std::string> clicks;
        PlayerOptions options = Headless();
        options.Script = WriteScript(test.Script);
        // Capturing has to start before the run and be collected after it, since the failure
        // reason goes to the error stream.
        testing::internal::CaptureStderr();
        const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
            AddImage(canvas, "Backdrop", 0, 0, 1080, 2400, Color{0.1F, 0.1F, 0.1F, 1});
            GameObject& panel = Place(canvas, "Panel", 0, 0, 1080, 2400);
            AddButton(panel, "StartButton", 100, 2000, "Get started", clicks);
            AddButton(panel, "Help", 600, 2000, "Help", clicks);
            AddButton(panel, "Covered", 100, 1500, "Covered", clicks);
            // Still visible with its label, but not interactable, so being named and shown is not
            // enough to be tapped.
            AddButton(panel, "Disabled", 600, 1500, "Disabled", clicks).SetInteractable(false);
            // Named Hidden but labelled Secret. At alpha 0 the label does not show, so its text
            // cannot be used to find the button.
            Button& secret = AddButton(panel, "Hidden", 100, 1000, "Secret", clicks);
            secret.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0);
            Button& later = AddButton(panel, "Later", 600, 1000, "Later", clicks);
            later.GetGameObject().SetActive(false);
            // The countdown sits on the panel, which is active from the start. The button appears
            // after 90 frames, or 1.5 s, so the tap must wait at least that long.
            panel.AddComponent<ShowLater>(&later.GetGameObject(), 90);
            // Over the covered button, and a button of its own.
            GameObject& popup = Place(canvas, "Popup", 50, 100, 500, 1700);
            popup.AddComponent<Image>().SetColor(Color{0.2F, 0.2F, 0.2F, 1});
            // Added after the panel and so drawn over it. \"Button\" fits both this name and
            // StartButton, and the upper one wins. The popup spans x 50..550 and y 100..1800,
            // which hides the Covered button at 100..500 and 1500..1700.
            AddButton(popup, "PopupButton", 50, 50, "Close", clicks);
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.ExitCode, test.ExitCode) << errors;
        EXPECT_EQ(clicks, test.Clicks);
        if (test.ExitCode != 0) {
            // The message opens with the script's path and line number, so a failure can be traced
            // to the line that caused it.
            EXPECT_NE(errors.find(options.Script.string() + ": line 1: nothing to tap is named or shows"),
                      std::string::npos)
                << errors;
        }
    }
}

// The text to look for and whether the script should find it on screen.
struct ExpectTextCase {
    const char* Name;
    std::string Text;
    bool Shown;
};

// Puts one visible text and several hidden in different ways on a canvas, and looks for one of
// them per run. Unlike a tap target, the text must match in case, though a part of it is enough.
TEST_F(PlayerRunTest, ExpectTextSeesOnlyTextsThatShow) {
    const ExpectTextCase cases[] = {
        {"a shown text, in part", "come bac", true},   {"another case does not match", "WELCOME", false},
        {"under a transparent group", "Faded", false}, {"transparent colour", "Clear", false},
        {"clipped away by a mask", "Clipped", false},  {"off the screen", "Outside", false},
        {"an inactive object", "Inactive", false},     {"a disabled component", "Disabled", false},
    };
    for (const ExpectTextCase& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerOptions options = Headless();
        options.Script = WriteScript("expect-text " + test.Text + "\n");
        testing::internal::CaptureStderr();
        const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
            // Uses the text as the object's name too, so a search that looked at names instead of
            // shown text would wrongly find the hidden ones.
            const auto label = [&](GameObject& parent, const std::string& text, float x, float y) -> Text& {
                Text& shown = Place(parent, text, x, y, 400, 100).AddComponent<Text>();
                shown.SetText(text);
                return shown;
            };
            label(canvas, "Welcome back", 100, 2200);
            GameObject& faded = Place(canvas, "Group", 0, 0, 1080, 300);
            faded.AddComponent<CanvasGroup>().SetAlpha(0);
            label(faded, "Faded", 100, 100);
            label(canvas, "Clear", 100, 1800).SetColor(Colors::Clear);
            GameObject& window = Place(canvas, "Window", 100, 1200, 400, 200);
            window.AddComponent<RectMask2D>();
            // Starts 500 units up in a window 200 units high, so it lies wholly outside the mask.
            label(window, "Clipped", 0, 500);
            // The canvas is 1080 units wide, so a text starting at x 1200 lies past its right
            // edge.
            label(canvas, "Outside", 1200, 1000);
            label(canvas, "Inactive", 100, 800).GetGameObject().SetActive(false);
            label(canvas, "Disabled", 100, 600).SetEnabled(false);
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        // A text that is not found gives code 1, the code for a failed script, which is distinct
        // from the usage code for a malformed one.
        EXPECT_EQ(result.ExitCode, test.Shown ? 0 : 1) << errors;
        if (!test.Shown) {
            EXPECT_NE(errors.find("line 1: no visible text contains '" + test.Text + "'"), std::string::npos)
                << errors;
        }
    }
}

// An empty `Failure` means the script should succeed; otherwise it is a part of the expected
// error.
struct WaitUntilCase {
    const char* Name;
    std::string Script;
    std::string Failure;
};

// A log line satisfies one wait only: the single \"Started\" serves the first, and a second wait
// for it runs out. A number at the end of the line is the timeout in seconds, so \"Signed in 1\"
// waits 1 s for \"Signed in\", which comes after 2 s. Without a number the wait lasts long enough
// for both later events.
TEST_F(PlayerRunTest, WaitUntilSeesLogLinesAndTextsAndFailsAtItsTimeout) {
    const WaitUntilCase cases[] = {
        {"a log line of the start", "wait-until Started\nquit\n", ""},
        {"a log line written later", "wait-until Signed in\nexpect-text Home\n", ""},
        {"a text shown later", "wait-until Home\n", ""},
        {"each wait needs a line of its own", "wait-until Started\nwait-until Started 1\n",
         "line 2: no log line or visible text contained 'Started' within 1 s"},
        {"too short a timeout", "wait-until Signed in 1\n",
         "line 1: no log line or visible text contained 'Signed in' within 1 s"},
    };
    for (const WaitUntilCase& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerOptions options = Headless();
        options.Script = WriteScript(test.Script);
        testing::internal::CaptureStderr();
        const PlayerRunResult result = Run(options, [&](GameObject& canvas) {
            // Logged while the scene is being built, before the script's first line runs, and a
            // wait must still see it.
            Debug::Log("Started");
            Text& home = Place(canvas, "Home", 100, 2000, 400, 100).AddComponent<Text>();
            home.SetText("Home");
            home.GetGameObject().SetActive(false);
            // Two seconds in: the text, then the line.
            canvas.AddComponent<ShowLater>(&home.GetGameObject(), 119);
            // One frame after the text appears, so a script that has waited for this line can
            // expect \"Home\" at once.
            canvas.AddComponent<ShowLater>(nullptr, 120, "Signed in");
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.ExitCode, test.Failure.empty() ? 0 : 1) << errors;
        if (!test.Failure.empty()) {
            EXPECT_NE(errors.find(test.Failure), std::string::npos) << errors;
        }
    }
}

// Starts a tween of `seconds` on its first frame and keeps the last value.
class Fader : public Component {
public:
    explicit Fader(float seconds) : _seconds(seconds) {}
    // Public so the test can read how far the tween got, while the component still exists.
    float Value = 0;

protected:
    void Start() override {
        // The callback writes into this component, so it may run only while the component lives.
        _tween = Tween::Create(0.0F, 1.0F, _seconds).Bind([this](float value) { Value = value; });
    }

private:
    float _seconds;
    TweenHandle _tween;
};

// The one-second tween takes 60 frames. An unlimited-looking wait-idle ends soon after it, while a
// limit of 0.5 s runs out about halfway and fails the script. The one-frame wait comes first so
// that the tween has started; before that there would be nothing to wait for.
TEST_F(PlayerRunTest, WaitIdleWaitsOutRunningTweensAndFailsWhenTheyOutlastIt) {
    const ExitCase cases[] = {
        {"tween ends in time", "wait 1f\nwait-idle\nquit\n", 0},
        {"tween outlasts the wait", "wait 1f\nwait-idle 0.5\nquit\n", 1},
    };
    for (const ExitCase& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerOptions options = Headless();
        options.Script = WriteScript(test.Script);
        Fader* fader = nullptr;
        // Outside the tween's range of 0 to 1, so it cannot be taken for a value the tween
        // delivered.
        float value = -1;
        testing::internal::CaptureStderr();
        const PlayerRunResult result = Run(
            options, [&](GameObject& canvas) { fader = &canvas.AddComponent<Fader>(1.0F); },
            [&] { value = fader->Value; });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.ExitCode, test.ExpectedExitCode) << errors;
        if (test.ExpectedExitCode == 0) {
            // Compared exactly, as the tween must deliver its end value itself and not stop just
            // short of it.
            EXPECT_EQ(value, 1.0F);
            // The ten frames of slack cover the script's first wait and the noticing of idleness;
            // a wait that always used up its full time would exceed them.
            EXPECT_LT(result.Frames, 60 + 10);
        } else {
            EXPECT_LT(value, 1.0F);
            EXPECT_NE(errors.find(": line 2: still busy after 0.5 s"), std::string::npos) << errors;
        }
    }
}

} // namespace

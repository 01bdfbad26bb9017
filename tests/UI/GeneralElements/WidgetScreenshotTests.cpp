/*
 * Builds a small gallery of widgets in code, runs it in a headless player under a script of swipes
 * and taps, and compares chosen pixels of the resulting screenshot with theme colours. The
 * builders place a pager, its page dots, filter chips and a drop-down menu at fixed canvas
 * positions. The script and the pixel samples use the same positions as plain numbers, so moving a
 * widget means changing both. The pager is built before the dots, which follow it.
 */
#include "Common/CounterCircle/CounterCircles.h"
#include "Common/Extensions/MotionParameters.h"
#include "Common/SnapScroll/SnapScrollView.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RoundedImage.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Theme.h"
#include "Platform/UI/Typography.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Support/TempDir.h"
#include "UI/GeneralElements/DropDown.h"
#include "UI/GeneralElements/GraphicColorToggleStateListener.h"
#include "UI/GeneralElements/SingleToggleGroup.h"
#include "UI/GeneralElements/ToggleButton.h"
#include "UI/GeneralElements/ToggleColor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Companion {
namespace {

using namespace Platform;
namespace Colors = Theme::Colors;

// Turns canvas units into screenshot pixels. The one factor, taken from the widths, serves both
// axes.
constexpr float PixelsPerUnit = static_cast<float>(HeadlessWidth) / CanvasWidth;
// Shared by the pager's snap and the dots' transition, so both last 0.3 s; the waits in the script
// must stay longer than that.
constexpr MotionParameters Motion{0.3F, Ease::OutCubic};

// Supplies the easing and duration that the base class asks for as fixed values. The setters do
// nothing, so setting either one has no effect on this pager.
class GalleryPager : public SnapScrollView {
public:
    Ease SnapEase() const override { return Motion.Ease; }
    void SetSnapEase(Ease) override {}
    float SnapDuration() const override { return Motion.Time; }
    void SetSnapDuration(float) override {}
};

// Fixes the dots' motion in the same way, with the same values as the pager, so dots and pages
// move in step.
class GalleryDots : public CounterCircles {
public:
    Ease CircleEase() const override { return Motion.Ease; }
    void SetCircleEase(Ease) override {}
    float TransitionDuration() const override { return Motion.Time; }
    void SetTransitionDuration(float) override {}
};

// A rectangle with its bottom-left corner at (x, y) canvas units.
GameObject& Place(GameObject& parent, const std::string& name, float x, float y, float width, float height) {
    GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<RectTransform>();
    // With both anchors on one point the size delta is the full size, and the zero pivot makes the
    // anchored position the bottom-left corner.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({width, height});
    return child;
}

RoundedImage& Rounded(GameObject& object, Color color, float radius) {
    auto& image = object.AddComponent<RoundedImage>();
    image.SetColor(color);
    image.SetRadius(radius);
    return image;
}

// A child filling its parent.
GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<RectTransform>();
    // The anchors stretch over the parent, so the size delta is a difference from the parent's
    // size. Callers use this to make an inset: -64 makes the child 64 units narrower.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return child;
}

Text& Label(GameObject& parent, const std::string& text, Theme::TextStyle style, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& label = Fill(parent, "Label").AddComponent<Text>();
    label.SetText(text);
    Theme::ApplyTextStyle(label, style);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Text must not catch the pointer, so that taps on a caption reach the chip or row beneath it.
    label.SetRaycastTarget(false);
    return label;
}

// Three page cards, 864 × 600, snapping under the viewport's left edge.
GalleryPager& BuildPager(GameObject& canvas) {
    // Covers x 108 to 972 and y 1500 to 2100; the scripted drag at y 1800 and the sample at (200,
    // 2000) lie inside.
    GameObject& view = Place(canvas, "Pager", 108, 1500, 864, 600);
    view.AddComponent<Image>().SetColor(Colors::Background);
    // Clips the pages beside the current one, which would otherwise be drawn outside the viewport.
    view.AddComponent<RectMask2D>();
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // Tied to the viewport's left edge at full height, the content is 3 * 864 = 2592 wide, and
    // scrolling to page n moves it left by 864 * n.
    contentRect.SetAnchorMin({0, 0});
    contentRect.SetAnchorMax({0, 1});
    contentRect.SetPivot({0, 0.5F});
    contentRect.SetSizeDelta({3 * 864, 0});
    // A different fill for each page lets one pixel tell which page is showing.
    const Color pages[] = {Colors::Surface, Colors::RaisedSurface, Colors::Hairline};
    for (int page = 0; page < 3; ++page) {
        GameObject& card = content.CreateChild("Page");
        auto& rect = card.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0.5F});
        rect.SetAnchorMax({0, 0.5F});
        rect.SetPivot({0, 0.5F});
        rect.SetSizeDelta({864, 600});
        rect.SetAnchoredPosition({864.0F * static_cast<float>(page), 0});
        Rounded(card, pages[page], Theme::Radius::Card);
        Label(card, "Page " + std::to_string(page + 1), Theme::Type::Heading, Colors::Text);
    }
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetVertical(false);
    // Without inertia the content doesn't coast on after release, which leaves the movement to the
    // snap.
    scroll.SetInertia(false);
    auto& pager = view.AddComponent<GalleryPager>();
    pager.SetScrollView(&scroll);
    return pager;
}

// Page dots centred under the pager.
void BuildDots(GameObject& canvas, GalleryPager& pager) {
    // The row's centre is (540, 1440), where the screenshot test looks for the middle dot.
    GameObject& row = Place(canvas, "Dots", 0, 1432, 1080, 16);
    // Kept inactive until the pager and the circles have been handed to the dots component at the
    // end.
    row.SetActive(false);
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    group.SetSpacing(Theme::Space::Step2);
    // The group takes the dots' sizes from their layout elements. Without forced expansion the
    // dots stay together in the middle and don't spread over the 1080 units.
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    std::vector<Ref<Circle>> circles;
    for (int dot = 0; dot < 3; ++dot) {
        GameObject& object = row.CreateChild("Dot");
        object.AddComponent<RectTransform>();
        auto& layout = object.AddComponent<LayoutElement>();
        layout.SetPreferredWidth(Theme::Size::PageDot);
        layout.SetPreferredHeight(Theme::Size::PageDot);
        auto& image = Rounded(object, Colors::TextDisabled, Theme::Radius::Pill);
        auto& circle = object.AddComponent<Circle>();
        circle.SetSelfLayout(&layout);
        circle.SetCircleImage(&image);
        circle.SetInitialColor(Colors::TextDisabled);
        circle.SetTargetColor(Colors::Accent);
        // The circles are collected in page order, from left to right.
        circles.emplace_back(circle);
    }
    auto& dots = row.AddComponent<GalleryDots>();
    dots.SetSnapScroll(&pager);
    dots.SetCounterCircles(std::move(circles));
    row.SetActive(true);
}

// Filter chips: one on at a time, the first on at start.
void BuildChips(GameObject& canvas) {
    GameObject& row = Place(canvas, "Chips", 48, 1200, 984, 72);
    auto& group = row.AddComponent<SingleToggleGroup>();
    // Tapping the chip that is on must not leave the filter without a choice.
    group.SetAllowSwitchOff(false);
    const char* names[] = {"All", "News", "Bonuses"};
    for (int chip = 0; chip < 3; ++chip) {
        // The callback reads `chip`, `names` and `group` by reference, so it has to run within
        // this call.
        Instantiate(
            [&](GameObject& object) {
                auto& rect = object.AddComponent<RectTransform>();
                rect.SetAnchorMin({0, 0});
                rect.SetAnchorMax({0, 0});
                rect.SetPivot({0, 0});
                // Chips start at 0, 260 and 520 and are 236 wide, leaving gaps of 24. With the row
                // at x 48 the third covers 568 to 804, so the scripted tap at (650, 1236) hits
                // "Bonuses".
                rect.SetAnchoredPosition({260.0F * static_cast<float>(chip), 0});
                rect.SetSizeDelta({236, 72});
                auto& fill = Rounded(object, Colors::Surface, Theme::Radius::Pill);
                auto& button = object.AddComponent<Button>();
                auto& toggle = object.AddComponent<ToggleButton>();
                toggle.SetButton(&button);
                toggle.SetGroup(&group);
                // Only the first chip starts on, so the tap has to switch it off as well as switch
                // the third one on.
                toggle.SetInitialIsOn(chip == 0);
                auto& color = object.AddComponent<ToggleColor>();
                color.SetGraphic(&fill);
                color.SetIsOnColor(Colors::Accent);
                color.SetIsOffColor(Colors::Surface);
                Text& label = Label(object, names[chip], Theme::Type::Caption, Colors::TextSecondary);
                // Recolours the caption while ToggleColor recolours the pill: two listeners of one
                // toggle, each with its own graphic. Accent text on an accent pill would be
                // unreadable, hence the separate on colour.
                auto& text = object.AddComponent<GraphicColorToggleStateListener>();
                text.SetToggle(&toggle);
                text.SetTracker(&object.AddComponent<StateTracker>());
                text.SetGraphic(&label);
                const Color32 on = Color32::FromColor(Colors::TextOnAccent);
                const Color32 off = Color32::FromColor(Colors::TextSecondary);
                text.SetIsOnProperties({on, false, on, false, on, on});
                text.SetIsOffProperties({off, false, off, false, off, off});
            },
            row);
    }
}

// A field-like header over a raised menu of three rows, nothing chosen.
void BuildDropDown(GameObject& canvas) {
    Instantiate(
        [](GameObject& root) {
            auto& rect = root.AddComponent<RectTransform>();
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({0, 0});
            rect.SetPivot({0, 0});
            rect.SetAnchoredPosition({48, 960});
            rect.SetSizeDelta({600, Theme::Size::FieldHeight});
            Rounded(root, Colors::Surface, Theme::Radius::Field);
            auto& dropDown = root.AddComponent<DropDown>();
            GameObject& header = Fill(root, "Header");
            // The cast holds because Fill gave the object a RectTransform. The narrower header
            // keeps the caption off the field's edges.
            static_cast<RectTransform&>(header.GetTransform()).SetSizeDelta({-64, 0});
            Text& caption = Label(header, "", Theme::Type::Body, Colors::Text, TextAnchor::MiddleLeft);
            GameObject& chevron = Place(root, "Chevron", 528, 24, 48, 48);
            Theme::AddIcon(chevron, Theme::Icons::ExpandMore, Theme::Size::BarIcon, Colors::Accent);

            // The menu's bottom is at -3 * 96 - 8 = -296 and its height is 288, so its top lies 8
            // units below the field. On the canvas it covers y 664 to 952, in rows of 96: "All"
            // from 856, "News" from 760, "Other" from 664.
            GameObject& menu = Place(root, "Menu", 0, -3 * 96 - 8, 600, 3 * 96);
            Rounded(menu, Colors::RaisedSurface, Theme::Radius::Field);
            auto& column = menu.AddComponent<VerticalLayoutGroup>();
            column.SetChildControlWidth(true);
            column.SetChildControlHeight(true);
            auto& rows = menu.AddComponent<DropDownItemsCollectionView>();
            rows.SetContainer(&menu);
            std::vector<Ref<DropDownItemView>> items;
            for (const char* option : {"All", "News", "Other"}) {
                GameObject& row = menu.CreateChild(option);
                row.AddComponent<RectTransform>();
                auto& tint = Rounded(row, Colors::RaisedSurface, Theme::Radius::Field);
                GameObject& inset = Fill(row, "Inset");
                static_cast<RectTransform&>(inset.GetTransform()).SetSizeDelta({-64, 0});
                Text& label = Label(inset, option, Theme::Type::Body, Colors::Text, TextAnchor::MiddleLeft);
                auto& item = row.AddComponent<DropDownItemView>();
                item.SetCaptionText(&label);
                item.SetColorGraphics(&tint);
                // The second colour is the tint of the chosen row. At 24 % opacity it lets the
                // menu's raised surface show through, which is why the test expects a blend there.
                item.SetColors(Colors::RaisedSurface, Theme::WithAlpha(Colors::Accent, 0.24F),
                               Colors::Hairline, Colors::Surface);
                items.emplace_back(item);
            }
            dropDown.SetPlaceholder("Choose a filter");
            dropDown.SetCaption(&caption);
            dropDown.SetMenu(&menu);
            dropDown.SetItemsCollectionView(&rows);
            // Passed last, once every row has its caption, graphic and colours.
            dropDown.SetDefaultItems(std::move(items));
        },
        canvas);
}

class WidgetScreenshotTest : public ::testing::Test {
protected:
    Testing::TempDir _temp;
};

TEST_F(WidgetScreenshotTest, PagerDotsChipsAndDropDownAfterSwipesAndTaps) {
    const auto shotPath = _temp.Path() / "widgets.png";
    const auto scriptPath = _temp.Path() / "script.txt";
    // Positions are canvas units, with y counted upwards. The drag moves 500 units to the left,
    // more than half of a page's 864, so the pager should settle on page two. The taps then hit
    // the third chip, the drop-down header and the "News" row. The waits let each animation end
    // before the next action or the screenshot.
    std::ofstream(scriptPath) << "wait 5f\n"
                                 "drag 800 1800 300 1800 0.25\n"
                                 "wait 1s\n"
                                 "tap 650 1236\n"
                                 "wait 0.5s\n"
                                 "tap 300 1008\n"
                                 "wait 5f\n"
                                 "tap 300 808\n"
                                 "wait 1s\n"
                                 "screenshot "
                              << shotPath.string() << "\nquit\n";
    PlayerOptions options;
    options.Headless = true;
    options.DataDir = _temp.Path() / "data";
    options.Script = scriptPath;
    // The runner needs the player's loop, which exists only once the start callback gets its
    // context, so it is held empty out here until then.
    std::optional<TweenRunner> tweens;
    Player player(options, _temp.Path());
    const PlayerRunResult result = player.Run([&](PlayerContext& context) -> std::function<void()> {
        tweens.emplace(context.Loop);
        Scene& scene = context.Scenes.CreateScene("Gallery");
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Created first so that the widgets are drawn over it.
        Fill(canvas, "Background").AddComponent<Image>().SetColor(Colors::Background);
        BuildDots(canvas, BuildPager(canvas));
        BuildChips(canvas);
        BuildDropDown(canvas);
        // Ends the tween runner from within the player's run. Left to itself it would be destroyed
        // after `player`, being declared before it.
        return [&tweens] { tweens.reset(); };
    });
    // Stops here when the run failed, as there may then be no screenshot to read.
    ASSERT_EQ(result.ExitCode, 0);
    // Set this variable to a file path to keep a copy for viewing; an existing file there is
    // replaced.
    if (const char* keep = std::getenv("COMPANION_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(shotPath, keep, std::filesystem::copy_options::overwrite_existing);
    }

    const PixelImage shot = PngFile::Read(shotPath);
    // Canvas y counts up from the bottom while image rows count down from the top, so y = 0 maps
    // to row HeadlessHeight - 1.
    const auto pixel = [&](float x, float y) {
        return shot.At(static_cast<int>(x * PixelsPerUnit),
                       HeadlessHeight - 1 - static_cast<int>(y * PixelsPerUnit));
    };
    // The opaque colour expected where a translucent one lies on another: top * a + bottom * (1 -
    // a). For the chosen row that is 24 % accent and 76 % raised surface.
    const auto over = [](Color top, Color bottom) {
        return Color32::FromColor(Color(glm::vec3(top) * top.a + glm::vec3(bottom) * (1 - top.a), 1));
    };
    struct Sample {
        const char* what;
        float x;
        float y;
        Color32 expected;
    };
    // The points avoid captions and icons: chips are read at y 1212, below their text, and menu
    // rows at x 560, to the right of it. Row "All" is read at 904 and "News" at 808, each at
    // mid-height.
    const Sample samples[] = {
        {"the second page fills the pager after one swipe", 200, 2000,
         Color32::FromColor(Colors::RaisedSurface)},
        {"the second dot is active", 540, 1440, Color32::FromColor(Colors::Accent)},
        {"the first dot is back to normal", 500, 1440, over(Colors::TextDisabled, Colors::Background)},
        {"the tapped chip is on", 650, 1212, Color32::FromColor(Colors::Accent)},
        {"the first chip went off", 70, 1212, Color32::FromColor(Colors::Surface)},
        {"the drop-down header", 560, 1000, Color32::FromColor(Colors::Surface)},
        {"the chosen row is tinted", 560, 808,
         over(Theme::WithAlpha(Colors::Accent, 0.24F), Colors::RaisedSurface)},
        {"the other rows are raised surface", 560, 904, Color32::FromColor(Colors::RaisedSurface)},
        {"background between the widgets", 800, 1350, Color32::FromColor(Colors::Background)},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.what);
        const Color32 actual = pixel(sample.x, sample.y);
        // Allows a difference of 3 per channel for rounding in blending and conversion. Alpha is
        // not compared.
        EXPECT_NEAR(actual.R, sample.expected.R, 3);
        EXPECT_NEAR(actual.G, sample.expected.G, 3);
        EXPECT_NEAR(actual.B, sample.expected.B, 3);
    }
}

} // namespace
} // namespace Companion

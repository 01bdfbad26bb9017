/*
 * Renders each dock bar over a plain page and checks the picture by sampling single pixels and
 * counting pixels near a colour inside boxes. ShootBar builds the page, view, model and presenter
 * for either kind of dock and returns the shot. Sample positions are canvas coordinates derived
 * from CellCentre and BarMiddle, and expected colours are blended from the theme by Over, so a
 * change to the layout or the theme's use shows up here as a failed sample.
 */
#include "Dock/Dock.h"
#include "Dock/DockPresenter.h"
#include "Dock/DockViewBuilder.h"
#include "Dock/UnreadCountSource.h"
#include "Logger/EngineLogger.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Theme.h"
#include "Stab/StabDock/StabDock.h"
#include "Stab/StabDock/StabDockPresenter.h"
#include "Stab/StabDock/StabDockViewBuilder.h"
#include "Support/ScreenshotRun.h"
#include "Support/WindowOpening.h"
#include "UI/ScreenLayout/ScreenLayout.h"

#include <gtest/gtest.h>

namespace {

using Companion::EDockCategory;
using Platform::Color32;
namespace Theme = Platform::Theme;

// Four equal tabs share the 1080 wide canvas, 270 each.
constexpr float CellWidth = 1080.0F / 4;
// Counted from the top of the 2400 high canvas, which gives 2296; larger values lie lower.
constexpr float BarMiddle = 2400 - 104;

Color32 Expected(Platform::Color color) {
    return Color32::FromColor(color);
}

// Blends a translucent colour onto an opaque one. With an alpha of 0.24 the result is 0.24 of the
// top plus 0.76 of the bottom.
Color32 Over(Platform::Color top, Platform::Color bottom) {
    return Expected(top * top.a + bottom * (1 - top.a));
}

// Indexes start at 0 on the left: tab 0 is centred at 135, tab 2 at 675 and tab 3 at 945.
float CellCentre(int index) {
    return CellWidth * (static_cast<float>(index) + 0.5F);
}

// The bar over a plain page, `select` made the selected tab once the bar shows.
template <class TDock, class TPresenter, class TView>
Platform::PixelImage ShootBar(const std::string& name, void (*build)(Platform::GameObject&),
                              EDockCategory select, int badge) {
    // TView appears in no parameter, so callers must name the template arguments. The setup lambda
    // captures by value and hands back the cleanup to run afterwards.
    return Testing::ShootScreen(
        name, 1.0,
        [=](Platform::PlayerContext&, Platform::GameObject& canvas) -> std::function<void()> {
            Companion::ScreenLayout::Child(canvas, "Page")
                .AddComponent<Platform::Image>()
                .SetColor(Theme::Colors::Background);
            Platform::GameObject& root = Platform::Instantiate(build, canvas);
            auto* view = root.GetComponent<TView>();
            auto model = std::make_shared<TDock>(std::make_shared<Companion::EngineLogger>(),
                                                 std::make_shared<Testing::UnreadCountSource>());
            // Selected before the presenter opens, so the presenter has to take over a selection
            // that already exists.
            model->ChangeItem(select);
            // A view may have no notify button. The badge is set on the view directly, since the
            // model's relay is not started here.
            if (view->NotifyButton() != nullptr) {
                view->NotifyButton()->SetNotifyCount(badge);
            }
            auto presenter = Testing::OpenByHand(std::make_shared<TPresenter>(), model, *view);
            // The captured shared pointers keep presenter and model alive for as long as the
            // cleanup is held; the presenter is disposed first.
            return [presenter, model] {
                presenter->Dispose();
                model->Dispose();
            };
        },
        COMPANION_ASSETS);
}

TEST(DockScreenTests, HomeSelectedShowsItsPillAndAccentIconOthersTheirIconsOnly) {
    const Platform::PixelImage shot =
        ShootBar<Companion::Dock, Companion::DockPresenter, Companion::DockView>(
            "DockView", Companion::DockViewBuilder::Build, EDockCategory::Home, 0);
    const Color32 surface = Expected(Theme::Colors::Surface);
    const Color32 pill = Over(Theme::WithAlpha(Theme::Colors::Accent, 0.24F), Theme::Colors::Surface);
    SCOPED_TRACE("samples");
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 1200), Expected(Theme::Colors::Background), 2);
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 2388), surface, 3);
    // At x = 65, 70 left of the centre, the sample misses the icon box, which spans 107 to 163,
    // and so reads bare pill.
    Testing::ExpectNear(Testing::CanvasPixel(shot, CellCentre(0) - 70, BarMiddle), pill, 4);
    // No pill behind the unselected chat tab.
    Testing::ExpectNear(Testing::CanvasPixel(shot, CellCentre(2) - 70, BarMiddle), surface, 3);
    // Home's icon in accent over its caption; the others' icons in 64 % white.
    const Color32 accent = Expected(Theme::Colors::Accent);
    // Glyphs fill only part of their box, so a minimum count of matching pixels is asked for, not
    // a full match.
    EXPECT_GT(Testing::CountNear(shot, CellCentre(0) - 28, BarMiddle - 52, 56, 56, accent, 60), 20);
    EXPECT_GT(Testing::CountNear(shot, CellCentre(0) - 60, BarMiddle + 22, 120, 36, accent, 60), 5);
    // The secondary text colour is itself translucent, so it has to be blended over the bar before
    // comparing.
    const Color32 secondary = Over(Theme::Colors::TextSecondary, Theme::Colors::Surface);
    // Starts at 1 because tab 0 is the selected one. The others must show no accent pixels where
    // Home has its caption.
    for (int cell = 1; cell < 4; ++cell) {
        EXPECT_GT(Testing::CountNear(shot, CellCentre(cell) - 28, BarMiddle - 52, 56, 56, secondary, 40), 20)
            << cell;
        EXPECT_EQ(Testing::CountNear(shot, CellCentre(cell) - 60, BarMiddle + 22, 120, 36, accent, 60), 0)
            << cell;
    }
    // The bar begins at its height above the bottom edge.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 2170), Expected(Theme::Colors::Background), 4);
    // Together with the sample at 2170 this brackets the bar's top edge.
    Testing::ExpectNear(Testing::CanvasPixel(shot, 540, 2215), surface, 3);
}

TEST(DockScreenTests, ChatSelectedWithItsBadge) {
    const Platform::PixelImage shot =
        ShootBar<Companion::Dock, Companion::DockPresenter, Companion::DockView>(
            "DockViewChat", Companion::DockViewBuilder::Build, EDockCategory::Chat, 3);
    const Color32 pill = Over(Theme::WithAlpha(Theme::Colors::Accent, 0.24F), Theme::Colors::Surface);
    Testing::ExpectNear(Testing::CanvasPixel(shot, CellCentre(2) - 70, BarMiddle), pill, 4);
    // Home's pill must be absent once another tab is selected.
    Testing::ExpectNear(Testing::CanvasPixel(shot, CellCentre(0) - 70, BarMiddle),
                        Expected(Theme::Colors::Surface), 3);
    // The red "+3" pill at the chat icon's top right.
    EXPECT_GT(Testing::CountNear(shot, CellCentre(2) + 14, BarMiddle - 100, 60, 40,
                                 Expected(Theme::Colors::Error), 20),
              30);
}

TEST(DockScreenTests, DemonstrationBarHasItsOwnTabs) {
    const Platform::PixelImage shot =
        ShootBar<Companion::StabDock, Companion::StabDockPresenter, Companion::StabDockView>(
            "StabDockView", Companion::StabDockViewBuilder::Build, EDockCategory::Music, 0);
    const Color32 pill = Over(Theme::WithAlpha(Theme::Colors::Accent, 0.24F), Theme::Colors::Surface);
    // Home, chat, music, tasks: music is the third.
    Testing::ExpectNear(Testing::CanvasPixel(shot, CellCentre(2) - 70, BarMiddle), pill, 4);
    // No badge in the demonstration bar.
    EXPECT_EQ(Testing::CountNear(shot, CellCentre(1) + 14, BarMiddle - 100, 60, 40,
                                 Expected(Theme::Colors::Error), 20),
              0);
}

} // namespace

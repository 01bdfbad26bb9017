// Headless screenshots of the onboarding views the first start does not
// reach by itself: the demonstration settings page, the deletion popup over
// it, and the camera permission's failure look.

#include "CameraPermissionWindow/CameraPermissionWindowView.h"
#include "CameraPermissionWindow/CameraPermissionWindowViewBuilder.h"
#include "Db/CameraPermissionWindowConfig/Impl/CameraPermissionWindowConfig.h"
#include "DeletePopupWindow/DeletePopupView.h"
#include "DeletePopupWindow/DeletePopupViewBuilder.h"
#include "Platform/Async/Forget.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Stab/PolicyWindow/PolicyView.h"
#include "Stab/PolicyWindow/PolicyViewBuilder.h"
#include "Support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace Companion::OnboardingScreenshotTests {

namespace {

using Platform::Color32;

// A point of the canvas, y from the top.
Color32 At(const Platform::PixelImage& shot, float x, float y) {
    // Scales from the 1080 by 2400 design to the real image, so a 540 pixel wide shot maps x = 540
    // to column 270. The result is truncated, and x = 1080 or y = 2400 would fall one past the
    // last pixel.
    return shot.At(static_cast<int>(x * static_cast<float>(shot.Width) / 1080),
                   static_cast<int>(y * static_cast<float>(shot.Height) / 2400));
}

// Each colour channel must be within the tolerance on its own; alpha is not compared.
bool Near(Color32 pixel, Color32 expected, int tolerance) {
    return std::abs(pixel.R - expected.R) <= tolerance && std::abs(pixel.G - expected.G) <= tolerance &&
           std::abs(pixel.B - expected.B) <= tolerance;
}

// Samples every second design unit, edges included, and stops at the first match. The wide
// tolerance of 40 also accepts softened edges of text and outlines. A stroke thinner than the step
// can be missed, and an area with its edges swapped yields false.
bool AnyNear(const Platform::PixelImage& shot, float left, float top, float right, float bottom,
             Color32 ink) {
    for (float y = top; y <= bottom; y += 2) {
        for (float x = left; x <= right; x += 2) {
            if (Near(At(shot, x, y), ink, 40)) {
                return true;
            }
        }
    }
    return false;
}

constexpr Color32 Navy{11, 11, 30, 255};
constexpr Color32 Gold{212, 175, 55, 255};
constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Red{255, 90, 95, 255};
constexpr Color32 Raised{32, 32, 74, 255};

class Screenshot : public ::testing::Test {
protected:
    // Builds the views on a canvas, lets them settle for a second and shoots.
    Platform::PixelImage Shoot(const std::string& name,
                               const std::function<void(Platform::GameObject&)>& build) {
        Platform::PlayerOptions options;
        options.Headless = true;
        options.DataDir = _temp.Path() / "data";
        // The images go to the working directory, apart from the temporary folder that holds the
        // player's data and script.
        std::filesystem::create_directories("screens");
        const std::filesystem::path shot = std::filesystem::absolute("screens") / (name + ".png");
        const std::filesystem::path script = _temp.Path() / "script.txt";
        // The stream is a temporary that closes at the end of this statement, so the script is
        // completely written before the player is created.
        std::ofstream(script) << "wait 1s\nscreenshot " << shot.string() << "\nquit\n";
        options.Script = script;
        Platform::Player player(options, _temp.Path());
        // Capturing build by reference is fine because it is used only while Run is executing. The
        // empty function returned means there is nothing further to call.
        const auto result = player.Run([&build](Platform::PlayerContext& context) -> std::function<void()> {
            Platform::GameObject& canvas = context.Scenes.CreateScene("Views").CreateGameObject("Canvas");
            canvas.AddComponent<Platform::Canvas>();
            build(canvas);
            return {};
        });
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(result.ExitCode, 0);
        return Platform::PngFile::Read(shot);
    }

    Testing::TempDir _temp;
};

TEST_F(Screenshot, DemonstrationSettingsPageAndTheDeletionPopupOverIt) {
    const Platform::PixelImage page = Shoot("DemonstrationSettings", [](Platform::GameObject& canvas) {
        // The callback cannot wait for the show to finish, so its task is let go and the player's
        // frames complete it during the scripted second.
        Platform::GameObject& view = Platform::Instantiate(PolicyViewBuilder::Build, canvas);
        Platform::Forget(view.GetComponent<PolicyView>()->ShowAsync({}));
    });
    EXPECT_TRUE(Near(At(page, 540, 1700), Navy, 4));
    EXPECT_TRUE(AnyNear(page, 48, 180, 600, 250, White)) << "title";
    EXPECT_TRUE(AnyNear(page, 300, 2016, 780, 2136, Gold)) << "log out, accent outline and text";
    EXPECT_TRUE(AnyNear(page, 300, 2150, 780, 2220, Red)) << "delete account in error red";

    const Platform::PixelImage popup = Shoot("DeletePopup", [](Platform::GameObject& canvas) {
        // Every shot starts a new player, so the page has to be built again. It comes before the
        // popup because later siblings are drawn on top.
        Platform::GameObject& settings = Platform::Instantiate(PolicyViewBuilder::Build, canvas);
        Platform::Forget(settings.GetComponent<PolicyView>()->ShowAsync({}));
        Platform::GameObject& view = Platform::Instantiate(DeletePopupViewBuilder::Build, canvas);
        Platform::Forget(view.GetComponent<DeletePopupView>()->ShowAsync({}));
    });
    // The same point as in the page shot, now at about 40 percent of Navy: 11 * 0.4 is about 4 and
    // 30 * 0.4 is 12. Without the scrim, blue would be off by 18, well beyond the tolerance.
    EXPECT_TRUE(Near(At(popup, 540, 1700), Color32{4, 4, 12, 255}, 4)) << "scrim over the page";
    EXPECT_TRUE(Near(At(popup, 540, 1462), Raised, 6)) << "the popup card";
    EXPECT_TRUE(Near(At(popup, 200, 1240), Red, 12)) << "delete button";
    EXPECT_TRUE(AnyNear(popup, 150, 920, 900, 990, White)) << "question";
}

TEST_F(Screenshot, CameraPermissionFailureLook) {
    const Platform::PixelImage shot = Shoot("CameraPermissionRefused", [](Platform::GameObject& canvas) {
        Platform::GameObject& object =
            Platform::Instantiate(CameraPermissionWindowViewBuilder::Build, canvas);
        auto* view = object.GetComponent<CameraPermissionWindowView>();
        auto config = std::make_shared<CameraPermissionWindowConfig>();
        // The view gets its configuration before either animation starts. The short transition
        // time leaves room for it within the one second before the shot.
        config->FromJson({{"AnimationTransitionMotionParameters", {{"Time", 0.3}, {"Ease", 5}}},
                          {"FailedRadialColor", {1.0, 0.353, 0.373, 1.0}}});
        view->Construct(config);
        // Both are started in the same call, so the failure animation begins without waiting for
        // the show to complete.
        Platform::Forget(view->ShowAsync({}));
        Platform::Forget(view->PlayFailedAnimation({}));
    });
    EXPECT_TRUE(Near(At(shot, 200, 2100), Gold, 12)) << "open settings button";
    EXPECT_TRUE(AnyNear(shot, 300, 960, 780, 1040, Red)) << "failure title";
    EXPECT_TRUE(AnyNear(shot, 440, 620, 640, 820, Red)) << "failure icon";
    // Passes only if every sampled point has at least one channel below 215, so leftover white
    // lettering would fail it.
    EXPECT_FALSE(AnyNear(shot, 300, 2060, 780, 2140, White)) << "the allow button is gone";
}

} // namespace

} // namespace Companion::OnboardingScreenshotTests

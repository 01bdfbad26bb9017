/*
 * The panorama is checked at three levels: the pure rotation and texture coordinate functions, the
 * material properties the component writes, and the pixels a headless player draws. The component
 * combines an initial rotation, a correction for the screen orientation and the gyroscope's
 * attitude into one view rotation, and the shader turns that into a place in the picture. Attitude
 * and orientation are global device state, so tests that depend on them set them before the first
 * frame.
 */
#include "Platform/Device/Gyroscope.h"
#include "Platform/Device/Screen.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Panorama.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RawImage.h"
#include "Platform/UI/UiFixture.h"
#include "Support/TempDir.h"
#include "UI/Components/PanoramaGyroImage.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>

namespace Companion {
namespace {

using Platform::ScreenOrientation;
constexpr float Pi = std::numbers::pi_v<float>;

// Quaternions q and −q are the same turn.
void ExpectSameTurn(const glm::quat& actual, const glm::quat& expected) {
    // Two unit quaternions for one turn have a dot product of 1 or −1, and the absolute value
    // accepts both.
    const float dot = std::abs(glm::dot(actual, expected));
    EXPECT_NEAR(dot, 1.0F, 1e-5F) << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                  << actual.w << ")";
}

TEST(PanoramaViewRotationTest, ScreenCorrectionFollowsTheOrientation) {
    struct Case {
        ScreenOrientation Orientation;
        // Turn about the z axis in radians, applied after the fixed quarter turn about x in the
        // product below.
        float Roll;
    };
    // Unknown and AutoRotation name no definite side, so they are expected to act like Portrait.
    const Case cases[] = {
        {ScreenOrientation::Portrait, 0},
        {ScreenOrientation::Unknown, 0},
        {ScreenOrientation::AutoRotation, 0},
        {ScreenOrientation::PortraitUpsideDown, Pi},
        {ScreenOrientation::LandscapeLeft, -Pi / 2},
        {ScreenOrientation::LandscapeRight, Pi / 2},
    };
    const glm::quat identity(1, 0, 0, 0);
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.Orientation));
        // The minus sign comes from the attitude: its w is negated on the way in, so the identity
        // (w 1) enters the product as w −1 and flips all four components.
        const glm::quat expected =
            -(glm::angleAxis(Pi / 2, glm::vec3(1, 0, 0)) * glm::angleAxis(test.Roll, glm::vec3(0, 0, 1)));
        const glm::quat actual = PanoramaGyroImage::ViewRotation(identity, identity, test.Orientation);
        // Compared part by part rather than as a turn, so the sign is pinned down as well.
        EXPECT_NEAR(actual.x, expected.x, 1e-5F);
        EXPECT_NEAR(actual.y, expected.y, 1e-5F);
        EXPECT_NEAR(actual.z, expected.z, 1e-5F);
        EXPECT_NEAR(actual.w, expected.w, 1e-5F);
    }
    // The desktop's identity attitude in portrait, as the material gets it.
    const glm::quat portrait =
        PanoramaGyroImage::ViewRotation(identity, identity, ScreenOrientation::Portrait);
    // A quarter turn about x has x and w equal to sin 45° and cos 45°, both 0.70711, and the
    // negated w of the attitude makes them negative.
    EXPECT_NEAR(portrait.x, -0.70711F, 1e-5F);
    EXPECT_NEAR(portrait.y, 0, 1e-6F);
    EXPECT_NEAR(portrait.z, 0, 1e-6F);
    EXPECT_NEAR(portrait.w, -0.70711F, 1e-5F);
    // The initial rotation goes first; (−90, 0, 0) undoes the correction.
    ExpectSameTurn(PanoramaGyroImage::ViewRotation(Platform::Panorama::FromEuler({-Pi / 2, 0, 0}), identity,
                                                   ScreenOrientation::Portrait),
                   identity);
    // The attitude goes last, its z and w turned.
    const glm::quat attitude = glm::angleAxis(0.3F, glm::normalize(glm::vec3(1, 2, 3)));
    // The axis (1, 2, 3) gives the attitude four different non-zero parts, so a swapped part or a
    // wrong sign would change the result.
    ExpectSameTurn(PanoramaGyroImage::ViewRotation(identity, attitude, ScreenOrientation::Portrait),
                   glm::angleAxis(Pi / 2, glm::vec3(1, 0, 0)) *
                       glm::quat(-attitude.w, attitude.x, attitude.y, -attitude.z));
}

TEST(PanoramaTexCoordTest, ViewRaysPickLongitudeAndLatitude) {
    const glm::quat identity(1, 0, 0, 0);
    struct Case {
        const char* What;
        // Position in the view from 0 to 1, with y growing upwards: {0.5, 1} is the middle of the
        // top edge.
        glm::vec2 Point;
        // The full opening angle in degrees, so an edge of the view lies half of it away from the
        // centre.
        float Fov;
        glm::quat Rotation;
        // u −1: any longitude.
        glm::vec2 Expected;
    };
    // u covers 360° and v covers 180°, with straight ahead at 0.5 in both. At 90° the edge is 45°
    // off centre: 45 / 360 = 0.125 gives u 0.625 on the right, and 45 / 180 = 0.25 gives v 0.75 at
    // the top. Looking straight down gives v 0.
    const Case cases[] = {
        {"centre looks ahead", {0.5F, 0.5F}, 60, identity, {0.5F, 0.5F}},
        {"right edge at 90° is 45° round", {1, 0.5F}, 90, identity, {0.625F, 0.5F}},
        {"top edge at 90° is 45° up", {0.5F, 1}, 90, identity, {0.5F, 0.75F}},
        {"the desktop's view looks down",
         {0.5F, 0.5F},
         60,
         PanoramaGyroImage::ViewRotation(identity, identity, ScreenOrientation::Portrait),
         {-1, 0}},
        {"turned round looks at the seam",
         {0.5F, 0.5F},
         60,
         glm::angleAxis(Pi, glm::vec3(0, 1, 0)),
         {1, 0.5F}},
        {"an unset rotation turns nothing", {0.5F, 0.5F}, 60, glm::quat(0, 0, 0, 0), {0.5F, 0.5F}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        // The aspect stays 1, so the field of view reaches equally far sideways and upwards.
        const glm::vec2 uv = Platform::Panorama::TexCoord(test.Point, test.Fov, 1, test.Rotation);
        // A negative u is no real coordinate and marks the case whose longitude is not checked;
        // its v is still compared below.
        if (test.Expected.x < 0) {
            // At a pole every longitude is the same point.
        } else if (test.Expected.x == 1) {
            EXPECT_NEAR(std::fmod(uv.x, 1.0F), 0, 1e-4F) << "u at the seam reads as 0 or 1";
        } else {
            EXPECT_NEAR(uv.x, test.Expected.x, 1e-4F);
        }
        EXPECT_NEAR(uv.y, test.Expected.y, 1e-4F);
    }
}

// Gyroscope and screen settings are static and outlive a test, so each test starts from a switched
// off sensor, the identity attitude and portrait.
class PanoramaGyroImageTest : public Testing::UiFixture {
protected:
    PanoramaGyroImageTest() {
        Platform::Gyroscope::SetEnabled(false);
        Platform::Gyroscope::SetAttitudeSensorEnabled(false);
        Platform::Gyroscope::SetAttitude(glm::quat(1, 0, 0, 0));
        Platform::Screen::SetOrientation(ScreenOrientation::Portrait);
    }
};

TEST_F(PanoramaGyroImageTest, WritesFovAndAspectAtStartAndTheViewRotationEveryFrame) {
    Platform::GameObject& object = AddRect(_canvasObject, "Panorama", {1080, 2400});
    auto& raw = object.AddComponent<Platform::RawImage>();
    auto material = std::make_shared<Platform::Material>(std::string(Platform::Panorama::Shader));
    raw.SetMaterial(material);
    auto& panorama = object.AddComponent<PanoramaGyroImage>();
    panorama.SetGraphic(&raw);
    // Handing over the graphic writes nothing yet; the first frame does.
    EXPECT_FALSE(material->HasProperty("_FOV"));
    Step();
    // Nothing was set before this frame, so 60 and 1 are the component's defaults.
    EXPECT_EQ(material->GetFloat("_FOV"), 60);
    EXPECT_EQ(material->GetFloat("_Aspect"), 1);
    EXPECT_NEAR(material->GetVector("_ViewRotation").x, -0.70711F, 1e-5F);
    EXPECT_NEAR(material->GetVector("_ViewRotation").w, -0.70711F, 1e-5F);
    // The fixture had switched both off, so the component itself turned them on.
    EXPECT_TRUE(Platform::Gyroscope::Enabled());
    EXPECT_TRUE(Platform::Gyroscope::AttitudeSensorEnabled());

    panorama.SetFov(75);
    panorama.SetAspect(0.45F);
    EXPECT_EQ(material->GetFloat("_FOV"), 75) << "written at once";
    EXPECT_EQ(material->GetFloat("_Aspect"), 0.45F);

    // Degrees here, unlike the radians passed to FromEuler above. −90 about x cancels the quarter
    // turn of the correction.
    panorama.SetInitialRotation({-90, 0, 0});
    // Read before the step: the material still holds the last frame's rotation, because unlike the
    // field of view this setter waits for the next frame.
    const glm::vec4 before = material->GetVector("_ViewRotation");
    Step();
    const glm::vec4 after = material->GetVector("_ViewRotation");
    EXPECT_NE(after, before);
    // With the correction cancelled and an identity attitude no turn is left, which is w 1 or −1.
    EXPECT_NEAR(std::abs(after.w), 1, 1e-5F);

    // A turn about z, which the −90 about x does not cancel.
    Platform::Gyroscope::SetAttitude(glm::angleAxis(0.5F, glm::vec3(0, 0, 1)));
    Step();
    EXPECT_NE(material->GetVector("_ViewRotation"), after) << "follows the attitude";
}

TEST_F(PanoramaGyroImageTest, WithoutGraphicOrMaterialNothingIsWritten) {
    Platform::GameObject& object = AddRect(_canvasObject, "Panorama", {100, 100});
    auto& lonely = object.AddComponent<PanoramaGyroImage>();
    lonely.SetFov(10);
    Step(2);
    // The value is kept although there is no material to write it to.
    EXPECT_EQ(lonely.Fov(), 10);
    // Without a graphic the component does not even switch the sensor on.
    EXPECT_FALSE(Platform::Gyroscope::Enabled());

    auto& image = AddRect(_canvasObject, "Plain", {100, 100}).AddComponent<Platform::Image>();
    auto& bare = image.GetGameObject().AddComponent<PanoramaGyroImage>();
    bare.SetGraphic(&image);
    Step(2);
    // The component uses the material it finds and does not create one for a graphic that has
    // none.
    EXPECT_EQ(image.GetMaterial(), nullptr);

    Platform::Destroy(image.GetGameObject());
    Step(2); // a destroyed graphic reads as none
}

// An equirectangular test picture: each quarter one colour (u below or
// above 0.5, v below or above 0.5).
std::shared_ptr<Platform::Texture2D> QuarterPicture() {
    // Halves fall on whole pixels: u 0.5 is at x 32 and v 0.5 at y 16, with row 0 at the bottom.
    auto texture = Platform::Texture2D::Create(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool right = x >= 32;
            const bool top = y >= 16;
            texture->SetPixel(
                x, y,
                top ? (right ? Platform::Color32{255, 255, 255, 255} : Platform::Color32{0, 0, 255, 255})
                    : (right ? Platform::Color32{0, 255, 0, 255} : Platform::Color32{255, 0, 0, 255}));
        }
    }
    // Point filtering keeps neighbouring quarters from blending, so the screenshot can be compared
    // with exact colours.
    texture->SetFilterMode(Platform::FilterMode::Point);
    texture->Apply();
    return texture;
}

TEST(PanoramaScreenshotTest, RendererDrawsThePictureAlongTheViewRaysAndAcrossTheSeam) {
    Testing::TempDir temp;
    Platform::PlayerOptions options;
    options.Headless = true;
    options.DataDir = temp.Path() / "data";
    options.Screenshot = temp.Path() / "panorama.png";
    options.QuitAfterSeconds = 0.1;
    // This test has no fixture to reset the device state, so it sets what the view rotation
    // depends on.
    Platform::Screen::SetOrientation(ScreenOrientation::Portrait);
    Platform::Gyroscope::SetAttitude(glm::quat(1, 0, 0, 0));
    const auto texture = QuarterPicture();

    Platform::Player player(options, temp.Path());
    const auto result = player.Run([&](Platform::PlayerContext& context) -> std::function<void()> {
        Platform::GameObject& canvas = context.Scenes.CreateScene("Test").CreateGameObject("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        // Two views of 1080 × 1200: ahead (top) and turned round (bottom).
        for (const float yaw : {0.0F, 180.0F}) {
            Platform::GameObject& view = canvas.CreateChild(yaw == 0 ? "Ahead" : "Behind");
            auto& rect = view.AddComponent<Platform::RectTransform>();
            // Anchors split the canvas at half its height: the view ahead takes 0.5 to 1, the one
            // behind 0 to 0.5. A size delta of 0 then makes each fill its half.
            rect.SetAnchorMin({0, yaw == 0 ? 0.5F : 0.0F});
            rect.SetAnchorMax({1, yaw == 0 ? 1.0F : 0.5F});
            rect.SetSizeDelta({0, 0});
            auto& raw = view.AddComponent<Platform::RawImage>();
            raw.SetTexture(texture);
            raw.SetMaterial(std::make_shared<Platform::Material>(std::string(Platform::Panorama::Shader)));
            auto& panorama = view.AddComponent<PanoramaGyroImage>();
            panorama.SetGraphic(&raw);
            panorama.SetFov(90);
            // Width over height of one half, not of the whole canvas; with another value the
            // picture would be drawn stretched.
            panorama.SetAspect(1080.0F / 1200.0F);
            // −90 levels the view, which otherwise looks down, and the yaw of 180 turns the lower
            // one to the seam.
            panorama.SetInitialRotation({-90, yaw, 0});
        }
        return {};
    });
    ASSERT_EQ(result.ExitCode, 0);
    const Platform::PixelImage shot = Platform::PngFile::Read(options.Screenshot);
    // Canvas y grows upwards from the bottom while image rows count from the top, so y is flipped:
    // canvas y 0 reads the last row, HeadlessHeight − 1. Both axes use the scale of the width.
    const auto at = [&shot](float canvasX, float canvasY) {
        const float scale = static_cast<float>(Platform::HeadlessWidth) / Platform::CanvasWidth;
        return shot.At(static_cast<int>(canvasX * scale),
                       Platform::HeadlessHeight - 1 - static_cast<int>(canvasY * scale));
    };
    struct Sample {
        const char* What;
        float X;
        float Y;
        Platform::Color32 Expected;
    };
    // The upper view spans y 1200 to 2400 with its horizon at 1800, so 1500 is low and 2100 is
    // high. The lower view has its horizon at 600, with 300 low and 900 high. Both have their
    // middle at x 540: 270 and 810 lie well to the sides, 500 and 580 just beside the seam.
    const Sample samples[] = {
        {"ahead, left and low", 270, 1500, {255, 0, 0, 255}},
        {"ahead, right and low", 810, 1500, {0, 255, 0, 255}},
        {"ahead, left and high", 270, 2100, {0, 0, 255, 255}},
        {"ahead, right and high", 810, 2100, {255, 255, 255, 255}},
        // Turned round, the seam runs down the middle: its left shows the
        // picture's right edge, its right the left edge.
        {"behind, left of the seam", 500, 300, {0, 255, 0, 255}},
        {"behind, right of the seam", 580, 300, {255, 0, 0, 255}},
        {"behind, left of the seam, high", 500, 900, {255, 255, 255, 255}},
        {"behind, right of the seam, high", 580, 900, {0, 0, 255, 255}},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.What);
        EXPECT_EQ(at(sample.X, sample.Y), sample.Expected);
    }
    // When the variable is set, the picture is copied out of the temporary directory for viewing,
    // replacing an earlier copy at that path.
    if (const char* keep = std::getenv("COMPANION_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(options.Screenshot, keep,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace
} // namespace Companion

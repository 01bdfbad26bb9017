/*
 * Checks the path of a frame from a camera source to a WebCamTexture, using synthetic cameras
 * whose frames the tests push by hand. CameraDevices holds the sources, a texture finds its camera
 * there by name, Play starts it, and each step of the loop brings in the newest frame. The tests
 * also cover Stop, Destroy, orientation, luminance and refused input. Sources are shared by the
 * whole process, so the fixture clears them around each test.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Platform/Media/WebCamTexture.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Platform::CameraTests {

// A frame whose every pixel is distinct, so order mistakes show.
CameraFrame NumberedFrame(int width, int height, std::uint8_t seed) {
    // Green holds the index and alpha counts down from 255, so with seed 10 pixel 1 is (11, 1, 10,
    // 254). Pixels stay distinct up to 256 of them, after which the bytes repeat.
    CameraFrame frame{width, height, {}};
    for (int index = 0; index < width * height; ++index) {
        frame.Pixels.push_back(Color32{static_cast<std::uint8_t>(seed + index),
                                       static_cast<std::uint8_t>(index), seed,
                                       static_cast<std::uint8_t>(255 - index)});
    }
    return frame;
}

std::vector<Color32> ReadPixels(const WebCamTexture& texture) {
    // GetPixels32 refuses a buffer of any other size, so it is made to measure. Without a frame
    // the size is 0 by 0 and the result is empty.
    std::vector<Color32> pixels(static_cast<std::size_t>(texture.Width() * texture.Height()));
    texture.GetPixels32(pixels);
    return pixels;
}

// Reads the picture behind the texture handle rather than the camera's frame, which shows whether
// the two agree. It needs a live handle, so callers check Texture() first.
std::vector<Color32> PicturePixels(const WebCamTexture& texture) {
    const auto pixels = texture.Texture()->GetPixelData();
    return {pixels.begin(), pixels.end()};
}

class CameraTest : public Testing::PlayerLoopFixture {
protected:
    void SetUp() override { CameraDevices::ClearSources(); }
    void TearDown() override { CameraDevices::ClearSources(); }

    std::shared_ptr<CameraSourceSynthetic> AddCamera(const std::string& name, bool frontFacing = false) {
        // The list and the caller share the source, so a test can push frames into the very camera
        // that a texture is playing.
        auto source = std::make_shared<CameraSourceSynthetic>(
            CameraDevice{name, frontFacing, std::vector<CameraResolution>{{640, 480}}});
        CameraDevices::AddSource(source);
        return source;
    }
};

TEST_F(CameraTest, ListsNoCameraAndGivesEmptyPictureWithoutSource) {
    EXPECT_TRUE(CameraDevices::Devices().empty());

    WebCamTexture texture("", 640, 480);
    texture.Play();
    Step(3);

    // Play without a camera is no error: the texture counts as playing but has no size, picture or
    // pixels.
    EXPECT_TRUE(texture.IsPlaying());
    EXPECT_EQ(texture.Width(), 0);
    EXPECT_EQ(texture.Height(), 0);
    EXPECT_FALSE(texture.Texture());
    EXPECT_TRUE(ReadPixels(texture).empty());
}

TEST_F(CameraTest, ListsCamerasInOrderTheyWereAdded) {
    AddCamera("back");
    AddCamera("front", true);

    const std::vector<CameraDevice> devices = CameraDevices::Devices();

    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0], (CameraDevice{"back", false, std::vector<CameraResolution>{{640, 480}}}));
    EXPECT_EQ(devices[1].Name, "front");
    EXPECT_TRUE(devices[1].IsFrontFacing);
    EXPECT_THROW(CameraDevices::AddSource(nullptr), ArgumentNullException);
}

TEST_F(CameraTest, ShowsNewestFrameFromTheNextFrameOnWhilePlaying) {
    auto camera = AddCamera("back");
    const CameraFrame first = NumberedFrame(2, 1, 10);
    const CameraFrame second = NumberedFrame(3, 2, 50);
    const CameraFrame third = NumberedFrame(1, 1, 90);
    // Pushed before Play, so the texture can show it at once, without a step.
    camera->PushFrame(first);

    WebCamTexture texture("back", 1280, 720);
    EXPECT_EQ(texture.Width(), 0);
    texture.Play();
    EXPECT_TRUE(camera->IsStarted());
    EXPECT_EQ(texture.RequestedWidth(), 1280);
    EXPECT_EQ(texture.RequestedHeight(), 720);
    // The width is that of the frame, 2, and not the 1280 asked for.
    ASSERT_EQ(texture.Width(), 2);
    EXPECT_EQ(ReadPixels(texture), first.Pixels);

    camera->PushFrame(second);
    // The push has already happened, but the texture changes at the next step, so code running
    // within one frame sees one picture.
    EXPECT_EQ(texture.Width(), 2) << "a frame stays for the whole of one frame";
    Step();
    ASSERT_EQ(texture.Width(), 3);
    ASSERT_EQ(texture.Height(), 2);
    EXPECT_EQ(ReadPixels(texture), second.Pixels);
    ASSERT_TRUE(texture.Texture());
    // The picture has to follow the change from 2 by 1 to 3 by 2 as well, not just the pixel copy.
    EXPECT_EQ(texture.Texture()->Width(), 3);
    EXPECT_EQ(PicturePixels(texture), second.Pixels);

    texture.Stop();
    EXPECT_FALSE(camera->IsStarted());
    // This frame must never appear, since the texture stopped before it was pushed.
    camera->PushFrame(third);
    Step();
    EXPECT_EQ(ReadPixels(texture), second.Pixels) << "a stopped texture keeps its last frame";
}

// ExpectedWidth tells which camera was bound: the back one sends frames 4 wide, the front one 5
// wide, and 0 means that none was found.
struct NameCase {
    const char* Name;
    const char* DeviceName;
    int ExpectedWidth;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; otherwise it
// would fall back to printing raw bytes.
void PrintTo(const NameCase& test, std::ostream* out) {
    *out << test.Name;
}

class CameraNameTest : public CameraTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CameraNameTest, BindsNamedCameraOrTheFirstForEmptyName) {
    AddCamera("back")->PushFrame(NumberedFrame(4, 1, 0));
    AddCamera("front", true)->PushFrame(NumberedFrame(5, 1, 0));

    WebCamTexture texture(GetParam().DeviceName, 100, 100);
    texture.Play();

    EXPECT_EQ(texture.DeviceName(), GetParam().DeviceName);
    EXPECT_EQ(texture.Width(), GetParam().ExpectedWidth);
}

// The last argument makes the test names. GoogleTest allows letters, digits and underscores there
// and no empty name, so the empty device name is labelled "Empty".
INSTANTIATE_TEST_SUITE_P(Names, CameraNameTest,
                         ::testing::Values(NameCase{"Empty", "", 4}, NameCase{"Back", "back", 4},
                                           NameCase{"Front", "front", 5}, NameCase{"Unknown", "side", 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CameraTest, PassesOrientationOfTheCamera) {
    auto camera = AddCamera("back");
    camera->SetVideoRotationAngle(90);
    camera->SetVideoVerticallyMirrored(true);

    // The orientation is read without Play. A texture whose camera is not found reports no
    // rotation and no mirroring.
    WebCamTexture texture("back", 100, 100);
    WebCamTexture missing("side", 100, 100);

    EXPECT_EQ(texture.VideoRotationAngle(), 90);
    EXPECT_TRUE(texture.VideoVerticallyMirrored());
    EXPECT_EQ(missing.VideoRotationAngle(), 0);
    EXPECT_FALSE(missing.VideoVerticallyMirrored());
}

TEST_F(CameraTest, RefusesPixelBufferOfAnotherSize) {
    AddCamera("back")->PushFrame(NumberedFrame(2, 2, 0));
    WebCamTexture texture("back", 2, 2);
    texture.Play();

    // The frame has 4 pixels, so 5 is refused just like 3: the size must match, not merely
    // suffice.
    for (const std::size_t size : {0u, 3u, 5u}) {
        std::vector<Color32> pixels(size);
        EXPECT_THROW(texture.GetPixels32(pixels), ArgumentException) << size;
    }
}

TEST_F(CameraTest, DestroyStopsCameraAndFreesPicture) {
    auto camera = AddCamera("back");
    camera->PushFrame(NumberedFrame(2, 2, 0));
    WebCamTexture texture("back", 2, 2);
    texture.Play();
    // A second handle to the same picture, kept so that the test can see it become empty when the
    // texture frees the picture.
    const TextureHandle picture = texture.Texture();
    ASSERT_TRUE(picture);

    // The repeated call checks that destroying twice does no harm.
    texture.Destroy();
    texture.Destroy();

    EXPECT_TRUE(texture.IsDestroyed());
    EXPECT_FALSE(texture.IsPlaying());
    EXPECT_FALSE(camera->IsStarted());
    EXPECT_FALSE(picture);
    EXPECT_FALSE(texture.Texture());
    EXPECT_EQ(texture.Width(), 0);
    EXPECT_THROW(texture.Play(), ObjectDisposedException);
}

TEST_F(CameraTest, PassesTheLuminanceWishAndHandsOverTheFramesLuminance) {
    auto camera = AddCamera("back");
    CameraFrame withLuminance = NumberedFrame(2, 2, 0);
    withLuminance.Luminance = {1, 2, 3, 4};
    camera->PushFrame(withLuminance);
    WebCamTexture texture("back", 2, 2);
    // Set before Play, yet it reaches the camera immediately.
    texture.SetLuminanceWanted(true);
    EXPECT_TRUE(camera->IsLuminanceWanted());
    EXPECT_TRUE(texture.Luminance().empty()) << "before the first frame";

    texture.Play();
    const auto luminance = texture.Luminance();
    EXPECT_EQ(std::vector<std::uint8_t>(luminance.begin(), luminance.end()), withLuminance.Luminance);

    camera->PushFrame(NumberedFrame(3, 1, 0));
    Step(1, 0.1);
    // The new frame has no luminance, and the values of the previous frame must not linger.
    EXPECT_TRUE(texture.Luminance().empty()) << "a frame made without it";

    texture.Destroy();
    // Destroy withdraws the wish, so the camera is not left making luminance for nobody.
    EXPECT_FALSE(camera->IsLuminanceWanted());
    EXPECT_TRUE(texture.Luminance().empty());
}

TEST_F(CameraTest, SyntheticCameraRefusesFrameThatDoesNotMatchItsSize) {
    CameraSourceSynthetic camera(CameraDevice{"back", false, std::nullopt});
    // The cases are a zero width, a zero height, then one pixel too few and too many for 2 by 2,
    // then the same for luminance. Luminance may be left out, but if given it needs one value per
    // pixel.
    const CameraFrame frames[] = {
        {0, 1, {}},
        {1, 0, {}},
        {2, 2, std::vector<Color32>(3)},
        {2, 2, std::vector<Color32>(5)},
        {2, 2, std::vector<Color32>(4), std::vector<std::uint8_t>(3)},
        {2, 2, std::vector<Color32>(4), std::vector<std::uint8_t>(5)},
    };
    for (const CameraFrame& frame : frames) {
        EXPECT_THROW(camera.PushFrame(frame), ArgumentException) << frame.Width << "x" << frame.Height;
    }
    // A refused frame must not be kept, not even in part.
    EXPECT_EQ(camera.CurrentFrame(), nullptr);
}

} // namespace Platform::CameraTests

/*
 * Checks a still picture used as a camera. SetSourceImage reads the file and lists it as a device
 * under its file name, and a WebCamTexture then plays it like any other camera. Files keep the top
 * row first while the texture gives the bottom row first, so the expected rows are swapped. The
 * list of sources is shared by the whole process, so the fixture clears it around each test.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Platform/Media/WebCamTexture.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Platform::CameraSourceImageTests {

class CameraSourceImageTest : public Testing::PlayerLoopFixture {
protected:
    void SetUp() override { CameraDevices::ClearSources(); }
    void TearDown() override { CameraDevices::ClearSources(); }

    Testing::TempDir _folder;
};

TEST_F(CameraSourceImageTest, ServesPictureFileBottomRowFirst) {
    // Top row first, as files keep it.
    const std::vector<Color32> fileRows = {
        {255, 0, 0, 255},  {0, 255, 0, 255},  {0, 0, 255, 128},
        {10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 0},
    };
    const auto path = _folder.Path() / "camera.png";
    // The last argument is the stride: 3 pixels of 4 bytes. The rows are written straight from
    // Color32, which must therefore be four bytes in RGBA order.
    ASSERT_NE(stbi_write_png(path.c_str(), 3, 2, 4, fileRows.data(), 3 * 4), 0);

    CameraDevices::SetSourceImage(path);

    const std::vector<CameraDevice> devices = CameraDevices::Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0], (CameraDevice{"camera.png", false, std::vector<CameraResolution>{{3, 2}}}));

    // The requested size is no more than a wish; the picture keeps its own 3 by 2.
    WebCamTexture texture("camera.png", 1280, 720);
    texture.Play();
    Step(2);
    ASSERT_EQ(texture.Width(), 3);
    ASSERT_EQ(texture.Height(), 2);
    std::vector<Color32> pixels(6);
    texture.GetPixels32(pixels);
    const std::vector<Color32> bottomRowFirst = {fileRows[3], fileRows[4], fileRows[5],
                                                 fileRows[0], fileRows[1], fileRows[2]};
    EXPECT_EQ(pixels, bottomRowFirst);
    EXPECT_TRUE(texture.Luminance().empty());

    // Made once when asked, top row first, and the pixels stay as they were.
    texture.SetLuminanceWanted(true);
    // The wish is met on the next step. Values are (R + 2G + B) / 4 rounded down: pure red gives
    // 255 / 4 = 63, pure green 510 / 4 = 127.
    Step(1);
    const auto luminance = texture.Luminance();
    EXPECT_EQ(std::vector<std::uint8_t>(luminance.begin(), luminance.end()),
              (std::vector<std::uint8_t>{63, 127, 63, 20, 50, 80}));
    texture.GetPixels32(pixels);
    EXPECT_EQ(pixels, bottomRowFirst);
}

TEST_F(CameraSourceImageTest, RefusesUnreadableFileAndKeepsCameras) {
    CameraDevices::AddSource(
        std::make_shared<CameraSourceSynthetic>(CameraDevice{"back", false, std::nullopt}));
    const auto notPicture = _folder.Path() / "notes.png";
    std::ofstream(notPicture) << "not a picture";

    // A failed call must leave the list as it was, so "back" is looked for after both setters have
    // thrown.
    for (const auto& path : {notPicture, _folder.Path() / "missing.png"}) {
        EXPECT_THROW(CameraDevices::SetSourceImage(path), IOException) << path;
        EXPECT_THROW(CameraDevices::SetSourceVideo(path), IOException) << path;
        ASSERT_EQ(CameraDevices::Devices().size(), 1u);
        EXPECT_EQ(CameraDevices::Devices()[0].Name, "back");
    }
}

} // namespace Platform::CameraSourceImageTests

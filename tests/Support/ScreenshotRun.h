#pragma once

// A screen shot headless: the player runs with a canvas on which `build`
// makes the screen, for `seconds` of its fixed 60 Hz clock, and the last
// frame comes back. Samples are read in canvas units from the top-left
// corner, as the screen sketches give them. With COMPANION_KEEP_SCREENSHOTS
// set to a folder the frame is kept there as <name>.png for a look by eye.
// Header-only; link platform_player.

#include "Platform/Player/PixelImage.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace Testing {

// `build` runs before the first frame; what it returns runs when the
// player stops (before the scene goes).
using ScreenBuilder =
    std::function<std::function<void()>(Platform::PlayerContext& context, Platform::GameObject& canvas)>;

inline Platform::PixelImage ShootScreen(const std::string& name, double seconds, const ScreenBuilder& build,
                                        const std::filesystem::path& assetsFolder) {
    TempDir temp;
    Platform::PlayerOptions options;
    options.Headless = true;
    options.DataDir = temp.Path() / "data";
    options.Screenshot = temp.Path() / (name + ".png");
    options.QuitAfterSeconds = seconds;
    Platform::Player player(options, assetsFolder);
    const Platform::PlayerRunResult result =
        player.Run([&](Platform::PlayerContext& context) -> std::function<void()> {
            Platform::GameObject& canvas = context.Scenes.CreateScene("Screen").CreateGameObject("Canvas");
            canvas.AddComponent<Platform::Canvas>();
            return build(context, canvas);
        });
    EXPECT_EQ(result.ExitCode, 0);
    if (const char* keep = std::getenv("COMPANION_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(options.Screenshot, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return Platform::PngFile::Read(options.Screenshot);
}

// The pixel at (x, y) canvas units from the top-left corner.
inline Platform::Color32 CanvasPixel(const Platform::PixelImage& image, float x, float y) {
    const float scale = static_cast<float>(image.Width) / Platform::CanvasWidth;
    return image.At(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

inline void ExpectNear(const Platform::Color32& pixel, const Platform::Color32& expected, int tolerance) {
    EXPECT_NEAR(pixel.R, expected.R, tolerance);
    EXPECT_NEAR(pixel.G, expected.G, tolerance);
    EXPECT_NEAR(pixel.B, expected.B, tolerance);
}

// Pixels of the canvas rectangle (top-left x, y, width, height) within
// `tolerance` of `color` on every channel: text and icons drawn there.
inline int CountNear(const Platform::PixelImage& image, float x, float y, float width, float height,
                     const Platform::Color32& color, int tolerance) {
    const float scale = static_cast<float>(image.Width) / Platform::CanvasWidth;
    int count = 0;
    for (int row = static_cast<int>(y * scale); row < static_cast<int>((y + height) * scale); ++row) {
        for (int column = static_cast<int>(x * scale); column < static_cast<int>((x + width) * scale);
             ++column) {
            const Platform::Color32 pixel = image.At(column, row);
            count += std::abs(pixel.R - color.R) <= tolerance && std::abs(pixel.G - color.G) <= tolerance &&
                     std::abs(pixel.B - color.B) <= tolerance;
        }
    }
    return count;
}

} // namespace Testing

/*
 * Checks video from file to screen with clips the tests write themselves. VideoWriter encodes the
 * pictures made by Paint, VideoDecoder reads them back, MediaPlayer shows them on the loop clock
 * and sends the sound to an audio output, and MediaPlayerPlaylist opens one clip after another.
 * Green tells the index of a picture, so a test can see which one is showing. The clips are
 * compressed with loss, so colours are compared through Near.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MediaPlayerPlaylist.h"
#include "Platform/Media/VideoDecoder.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::Color32;
using Platform::MediaLocation;
using Platform::MediaPlayer;

// Ten pictures at ten a second make a clip of one second, on which the times and counts below
// rest.
constexpr int Width = 32;
constexpr int Height = 16;
constexpr int Rate = 10;
constexpr int Frames = 10;

// Frame n: the top half red, the bottom half blue, and a green level that
// tells the frame's index.
void Paint(int frame, std::span<Color32> pixels) {
    // Here y = 0 is the top row, while decoded pictures start with the bottom row. Green rises by
    // 20 a picture and ends at 9 * 20 = 180, which still fits in a byte.
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const auto green = static_cast<std::uint8_t>(frame * 20);
            pixels[static_cast<std::size_t>(y * Width + x)] =
                y < Height / 2 ? Color32{220, green, 20, 255} : Color32{20, green, 220, 255};
        }
    }
}

std::filesystem::path WriteClip(const std::filesystem::path& folder, const std::string& name,
                                double tone = 440) {
    Platform::VideoWriterOptions options;
    options.Width = Width;
    options.Height = Height;
    options.FramesPerSecond = Rate;
    options.FrameCount = Frames;
    options.ToneFrequency = tone;
    options.BitRate = 2'000'000;
    const std::filesystem::path path = folder / name;
    // The folder must already exist, because the writer throws IOException when it is missing.
    Platform::VideoWriter::Write(path, options, Paint);
    return path;
}

bool Near(int value, int expected) {
    // Allows for the loss of encoding and of colour conversion. The 220 and 20 used for red and
    // blue are far enough apart not to be confused.
    return std::abs(value - expected) <= 24;
}

// Takes the place of a sound device and counts what the player sends. `pushed` counts single
// samples, so a moment of stereo sound adds two.
class RecordingAudio : public Platform::MediaPlayerAudioOutput {
public:
    void Push(std::span<const float> interleaved) override { pushed += interleaved.size(); }
    void Clear() override { ++clears; }
    std::size_t pushed = 0;
    int clears = 0;
};

class VideoTests : public Testing::PlayerLoopFixture {
protected:
    VideoTests() {
        // The scene owns the object and its player, so the raw pointers are valid for as long as
        // _scenes lives.
        _object = &_scenes.CreateScene("Main").CreateGameObject("Video");
        _player = &_object->AddComponent<MediaPlayer>();
        // Sets the assets folder and the persistent data folder. The second is not created here; a
        // test that needs it makes it.
        _player->SetFolders(_folder.Path(), _folder.Path() / "data");
    }

    // Declared before _scenes and so destroyed after it: the player is gone before the folder with
    // its clips is removed.
    Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    Platform::GameObject* _object = nullptr;
    MediaPlayer* _player = nullptr;
};

TEST_F(VideoTests, DecodesPicturesInTextureOrderWithTheirTimesAndSound) {
    Platform::VideoDecoder decoder(WriteClip(_folder.Path(), "clip.mp4"));
    EXPECT_EQ(decoder.Width(), Width);
    EXPECT_EQ(decoder.Height(), Height);
    EXPECT_NEAR(decoder.Duration(), 1.0, 0.15);
    ASSERT_EQ(decoder.AudioChannels(), 2);
    EXPECT_EQ(decoder.AudioSampleRate(), 44100);
    std::size_t samples = 0;
    // Sound arrives through this handler while pictures are being read, so it is set before the
    // first ReadFrame.
    decoder.SetAudioHandler([&](std::span<const float> sound) { samples += sound.size(); });

    std::vector<double> times;
    Platform::VideoFrame frame;
    while (decoder.ReadFrame(frame)) {
        // Taken before the time is added, so the first picture has index 0 and is expected to have
        // green 0.
        const int index = static_cast<int>(times.size());
        times.push_back(frame.Time);
        // Bottom row first: the first pixel is of the blue half.
        const Color32 bottom = frame.Pixels.front();
        const Color32 top = frame.Pixels.back();
        EXPECT_TRUE(Near(bottom.B, 220) && Near(bottom.R, 20)) << "frame " << index;
        EXPECT_TRUE(Near(top.R, 220) && Near(top.B, 20)) << "frame " << index;
        EXPECT_TRUE(Near(top.G, index * 20)) << "frame " << index << " green " << int(top.G);
    }
    ASSERT_EQ(times.size(), static_cast<std::size_t>(Frames));
    for (std::size_t index = 0; index < times.size(); ++index) {
        // Picture n is due at n / 10 s, so picture 3 at 0.3 s.
        EXPECT_NEAR(times[index], static_cast<double>(index) / Rate, 1e-6);
    }
    // Nearly a second of stereo sound at 44.1 kHz.
    EXPECT_GT(samples, 2U * 40000U);

    // The decoder has reached its end here, and Rewind must make it readable again from the first
    // picture.
    decoder.Rewind();
    ASSERT_TRUE(decoder.ReadFrame(frame));
    EXPECT_NEAR(frame.Time, 0.0, 1e-6);
}

TEST_F(VideoTests, PlaysPicturesAtTheirTimesOnTheLoopClock) {
    WriteClip(_folder.Path(), "clip.mp4");
    auto audio = std::make_shared<RecordingAudio>();
    // Set before the media is opened. The test keeps its own share of the output, so it can read
    // the counts while the player uses it.
    _player->SetAudioOutputFactory([&](int rate, int channels) {
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(channels, 2);
        return audio;
    });
    int finished = 0;
    Platform::EventConnection connection = _player->FinishedPlaying().Add([&] { ++finished; });

    // The last argument is false, so the media opens paused, with the first picture already shown
    // and counted.
    ASSERT_TRUE(_player->OpenMedia(MediaLocation::RelativeToAssetsFolder, "clip.mp4", false));
    EXPECT_TRUE(_player->IsOpen());
    EXPECT_FALSE(_player->IsPlaying());
    ASSERT_TRUE(_player->Texture());
    EXPECT_EQ(_player->Texture()->Width(), Width);
    EXPECT_EQ(_player->FramesShown(), 1);
    Step(30, 0.01);
    EXPECT_EQ(_player->FramesShown(), 1) << "a paused player shows its first picture only";
    EXPECT_EQ(audio->pushed, 0U);

    _player->Play();
    // 0.35 s into the clip: pictures 0 to 3 have been due.
    Step(35, 0.01);
    EXPECT_EQ(_player->FramesShown(), 4);
    // Rows start at the bottom, so Height - 1 is the top row. Picture 3 has a green of 60.
    EXPECT_TRUE(Near(_player->Texture()->GetPixel(0, Height - 1).G, 3 * 20));
    EXPECT_GT(audio->pushed, 0U);

    // Brings the clock to 1.35 s, past the one-second clip: all ten pictures have been shown, the
    // player has stopped itself and the event was raised once.
    Step(100, 0.01);
    EXPECT_EQ(_player->FramesShown(), Frames);
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_EQ(finished, 1);

    _player->Stop();
    // Stop keeps the media open, so Play can follow without opening it again; CloseMedia is what
    // closes it.
    EXPECT_TRUE(_player->IsOpen());
    EXPECT_DOUBLE_EQ(_player->Position(), 0.0);
    EXPECT_TRUE(Near(_player->Texture()->GetPixel(0, Height - 1).G, 0))
        << "Stop rewinds to the first picture";

    _player->SetLoop(true);
    _player->Play();
    // After 1.5 s the clip has passed its end once. Looping does not count as finishing, so the
    // event count stays at 1.
    Step(150, 0.01);
    EXPECT_TRUE(_player->IsPlaying()) << "a looping player starts again at the end";
    EXPECT_EQ(finished, 1);

    _player->CloseMedia();
    EXPECT_FALSE(_player->IsOpen());
    EXPECT_GE(audio->clears, 1);
}

TEST_F(VideoTests, RefusesMediaThatCannotBeOpened) {
    // Has to exist before WriteClip puts a file there.
    std::filesystem::create_directories(_folder.Path() / "data");
    std::ofstream(_folder.Path() / "notes.mp4") << "not a video";
    WriteClip(_folder.Path() / "data", "kept.mp4", 0);
    // Opens gives the outcome of all five checks: a case that opens is also playing and has no
    // error, and a case that fails is neither open nor playing and has an error text.
    struct Case {
        const char* Name;
        MediaLocation Location;
        std::string Path;
        bool Opens;
    };
    const std::vector<Case> cases = {
        {"missing file", MediaLocation::RelativeToAssetsFolder, "absent.mp4", false},
        {"text file", MediaLocation::RelativeToAssetsFolder, "notes.mp4", false},
        {"web address", MediaLocation::AbsolutePathOrUrl, "https://127.0.0.1/clip.mp4", false},
        {"other protocol", MediaLocation::AbsolutePathOrUrl, "concat://a|b", false},
        {"empty path", MediaLocation::AbsolutePathOrUrl, "", false},
        {"persistent data file", MediaLocation::RelativeToPersistentDataFolder, "kept.mp4", true},
        {"absolute path", MediaLocation::AbsolutePathOrUrl, (_folder.Path() / "data" / "kept.mp4").string(),
         true},
    };
    // One player goes through all the cases. The failures come first, so the later successes also
    // show that opening a file clears the earlier error.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // The last argument is true, so media that opens starts playing at once.
        EXPECT_EQ(_player->OpenMedia(test.Location, test.Path, true), test.Opens);
        EXPECT_EQ(_player->IsOpen(), test.Opens);
        EXPECT_EQ(_player->HasError(), !test.Opens);
        EXPECT_EQ(_player->LastError().empty(), test.Opens);
        EXPECT_EQ(_player->IsPlaying(), test.Opens);
    }
}

TEST_F(VideoTests, PlaylistOpensItemsInTurnAndReportsEachChange) {
    WriteClip(_folder.Path(), "first.mp4", 0);
    WriteClip(_folder.Path(), "second.mp4", 0);
    Platform::MediaPlayerPlaylist playlist(*_player);
    std::vector<int> changes;
    Platform::EventConnection connection =
        playlist.ItemChanged().Add([&](int index) { changes.push_back(index); });
    playlist.NextItem();
    EXPECT_TRUE(changes.empty()) << "an empty playlist does nothing";

    playlist.AddItem({MediaLocation::RelativeToAssetsFolder, "first.mp4"});
    playlist.AddItem({MediaLocation::RelativeToAssetsFolder, "second.mp4"});
    // Three rounds over two items: the first call opens item 0 rather than skipping to 1, and the
    // third wraps from 1 back to 0.
    for (int round = 0; round < 3; ++round) {
        playlist.NextItem();
        EXPECT_TRUE(_player->IsOpen());
        EXPECT_TRUE(_player->IsPlaying());
    }
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(playlist.CurrentIndex(), 0);
}

TEST(VideoWriterTests, RefusesSizesTheEncoderCannotTake) {
    Testing::TempDir folder;
    const auto paint = [](int, std::span<Color32>) {};
    // Each case breaks one value: an odd width, a height of zero, no frames.
    for (auto [width, height, frames] :
         {std::tuple{31, 16, 1}, std::tuple{32, 0, 1}, std::tuple{32, 16, 0}}) {
        Platform::VideoWriterOptions options;
        options.Width = width;
        options.Height = height;
        options.FrameCount = frames;
        EXPECT_THROW(Platform::VideoWriter::Write(folder.Path() / "x.mp4", options, paint),
                     Platform::ArgumentOutOfRangeException);
    }
    // With default options the missing folder is what fails, and it is reported as an IOException
    // rather than as a bad argument.
    EXPECT_THROW(Platform::VideoWriter::Write(folder.Path() / "missing" / "x.mp4", {}, paint),
                 Platform::IOException);
}

} // namespace

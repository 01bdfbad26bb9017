/*
 * Drives the video player wrapper over a real media component, using small clips written to a
 * temporary folder. The fixture builds a scene object with the component, wraps it and records
 * every prepared value the wrapper publishes. Tests then start a prepare, step the loop until its
 * task ends, and compare the wrapper's state with the component's. Time moves only through the
 * steps, so frame counts and sound can be checked exactly or against a threshold.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/RawImage.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "VideoPlayer/MixerAudioOutput.h"
#include "VideoPlayer/VideoDisplay.h"
#include "VideoPlayer/VideoPlayer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Companion::MediaPath;
using Companion::MediaPathType;
using Platform::Task;

// Writes a clip of 10 frames at 10 per second, thus one second long. Red identifies the clip and
// green is frame * 20, which stays within a byte for indexes below 13; index 13 would give 260 and
// wrap to 4.
void WriteClip(const std::filesystem::path& path, std::uint8_t red, double tone = 0) {
    Platform::VideoWriterOptions options;
    options.ToneFrequency = tone;
    options.Width = 16;
    options.Height = 16;
    options.FramesPerSecond = 10;
    options.FrameCount = 10;
    Platform::VideoWriter::Write(path, options, [red](int frame, std::span<Platform::Color32> pixels) {
        for (Platform::Color32& pixel : pixels) {
            pixel = {red, static_cast<std::uint8_t>(frame * 20), 0, 255};
        }
    });
}

// Members are destroyed in reverse order: the subscription goes first, then the wrapper, then the
// scenes that own the component. Keep _scenes declared above _player, or the wrapper would outlive
// the component it uses.
class VideoPlayerTests : public Testing::PlayerLoopFixture {
protected:
    VideoPlayerTests() {
        WriteClip(_folder.Path() / "Welcome.mp4", 0);
        WriteClip(_folder.Path() / "Goldreach.mp4", 250);
        Platform::GameObject& object = _scenes.CreateScene("Main").CreateGameObject("Video");
        auto& component = object.AddComponent<Platform::MediaPlayer>();
        component.SetFolders(_folder.Path(), _folder.Path());
        // The scene owns the component; the wrapper only uses it.
        _component = std::shared_ptr<Platform::MediaPlayer>(&component, [](Platform::MediaPlayer*) {});
        _player = std::make_unique<Companion::VideoPlayer>(_component);
        // Subscribing delivers the current value at once, so _prepared starts with false before a
        // test does anything.
        _subscription = _player->IsPrepared().Subscribe(
            [this](const bool& value) { _prepared.push_back(value); }, {}, [this] { _completed = true; });
    }

    // Steps the loop until the task has ended, whichever way it ended. ASSERT_TRUE only leaves
    // this helper, so after a timeout the calling test carries on unless it asserts the task's
    // state itself.
    template <class T> void Finish(const Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 10)) << "the call never ended";
    }

    Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    std::shared_ptr<Platform::MediaPlayer> _component;
    std::unique_ptr<Companion::VideoPlayer> _player;
    Platform::Disposable _subscription;
    std::vector<bool> _prepared;
    bool _completed = false;
};

TEST_F(VideoPlayerTests, PreparesWithoutPlayingThenPlaysFramesOnTheClock) {
    Task<> first = _player->PrepareVideo(MediaPath{"Welcome.mp4", MediaPathType::RelativeToAssetsFolder});
    Finish(first);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(_player->IsPrepared().Value());
    EXPECT_FALSE(_component->IsPlaying());

    Platform::GameObject& surface = _scenes.ActiveScene()->CreateGameObject("Surface");
    auto& image = surface.AddComponent<Platform::RawImage>();
    surface.AddComponent<Companion::VideoDisplay>().SetPlayer(&_player->MediaPlayer());
    EXPECT_TRUE(image.Texture() == _component->Texture());

    // A second path closes the first: false, then true once it is open.
    Task<> second = _player->PrepareVideo(MediaPath{"Goldreach.mp4", MediaPathType::RelativeToAssetsFolder});
    Finish(second);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    // The first false comes from subscribing, the first true from Welcome.mp4, and the last pair
    // from closing it and opening Goldreach.mp4.
    EXPECT_EQ(_prepared, (std::vector<bool>{false, true, false, true}));
    // Welcome.mp4 was written with red 0 and Goldreach.mp4 with 250, so a value above 200 shows
    // the texture holds the second clip.
    EXPECT_GT(_component->Texture()->GetPixel(0, 0).R, 200);

    _player->PlayCurrentVideo();
    // 25 steps of 0.01 make 0.25 seconds. At 10 frames per second the frames due at 0, 0.1 and 0.2
    // have been shown, which gives 3.
    Step(25, 0.01);
    EXPECT_EQ(_component->FramesShown(), 3);
    EXPECT_TRUE(image.Texture() == _component->Texture());
    _player->Stop();
    // The same time passes again after Stop(), so a player that had only rewound and kept running
    // would be caught by the position check.
    Step(25, 0.01);
    EXPECT_FALSE(_component->IsPlaying());
    EXPECT_EQ(_component->Position(), 0.0);

    _player->Dispose();
    EXPECT_TRUE(_completed);
}

TEST_F(VideoPlayerTests, EndsCancelledOrFailedWithoutBeingPrepared) {
    Task<> open = _player->PrepareVideo(MediaPath{"Welcome.mp4", MediaPathType::RelativeToAssetsFolder});
    Finish(open);
    ASSERT_TRUE(_player->IsPrepared().Value());

    Platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    // The token is cancelled before the call, yet the earlier clip must still be closed: prepared
    // turns false although nothing replaces it.
    Task<> abandoned = _player->PrepareVideo(
        MediaPath{"Goldreach.mp4", MediaPathType::RelativeToAssetsFolder}, cancelled.Token());
    Finish(abandoned);
    EXPECT_TRUE(abandoned.IsCanceled());
    EXPECT_FALSE(_player->IsPrepared().Value());
    EXPECT_FALSE(_component->IsOpen()) << "the earlier media is closed and nothing new opened";

    // A missing file and an unreachable address must both end as faulted, not cancelled, and with
    // the same exception type.
    for (const MediaPath& path : {MediaPath{"Absent.mp4", MediaPathType::RelativeToAssetsFolder},
                                  MediaPath{"https://127.0.0.1/a.mp4", MediaPathType::AbsolutePathOrUrl}}) {
        SCOPED_TRACE(path.Path);
        Task<> failed = _player->PrepareVideo(path);
        Finish(failed);
        ASSERT_TRUE(failed.IsFaulted());
        EXPECT_THROW(failed.Result(), Platform::InvalidOperationException);
        EXPECT_FALSE(_player->IsPrepared().Value());
    }
}

TEST_F(VideoPlayerTests, StopAndPlayWithoutMediaDoNothing) {
    _player->Stop();
    _player->PlayCurrentVideo();
    Step(3);
    EXPECT_FALSE(_component->IsOpen());
    EXPECT_FALSE(_component->IsPlaying());
    // Only the value from subscribing is there, so neither call published anything.
    EXPECT_EQ(_prepared, (std::vector<bool>{false}));
}

TEST_F(VideoPlayerTests, PlaysTheSoundThroughThePlayersMixer) {
    WriteClip(_folder.Path() / "Tone.mp4", 0, 440);
    // Set before PrepareVideo so that it is in place when the media opens.
    _component->SetAudioOutputFactory(Companion::MixerAudioOutput::Factory());
    std::vector<float> output(2 * 4800);
    // Mixes afresh on each call and returns the largest absolute sample. The buffer is not cleared
    // between calls, so the final silence check relies on Mix overwriting what the tone left
    // there.
    const auto loudest = [&] {
        Platform::Audio::Mixer().Mix(output);
        float peak = 0;
        for (float sample : output) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    };
    Task<> prepare = _player->PrepareVideo(MediaPath{"Tone.mp4", MediaPathType::RelativeToAssetsFolder});
    Finish(prepare);
    EXPECT_EQ(loudest(), 0.0F) << "a prepared video is silent until it plays";
    _player->PlayCurrentVideo();
    // Advances 0.2 seconds, well inside the one-second clip, so the tone is still playing when it
    // is measured.
    Step(20, 0.01);
    EXPECT_GT(loudest(), 0.1F);
    _component->CloseMedia();
    EXPECT_EQ(loudest(), 0.0F) << "closing the media closes its stream";
}

TEST(VideoPlayerLocationTests, MapsEveryMediaPathType) {
    using Platform::MediaLocation;
    EXPECT_EQ(Companion::VideoPlayer::ToLocation(MediaPathType::AbsolutePathOrUrl),
              MediaLocation::AbsolutePathOrUrl);
    EXPECT_EQ(Companion::VideoPlayer::ToLocation(MediaPathType::RelativeToAssetsFolder),
              MediaLocation::RelativeToAssetsFolder);
    EXPECT_EQ(Companion::VideoPlayer::ToLocation(MediaPathType::RelativeToPersistentDataFolder),
              MediaLocation::RelativeToPersistentDataFolder);
}

TEST_F(VideoPlayerTests, PlayerFreedOrItsComponentDestroyedAroundAPrepareTouchesNothingFreed) {
    Task<> freed = _player->PrepareVideo(MediaPath{"Welcome.mp4", MediaPathType::RelativeToAssetsFolder});
    // Dropped before the wrapper is freed, so the subscription does not outlast its source.
    _subscription.Dispose();
    // Frees the wrapper without calling Finish first, so the prepare may still be under way. The
    // task must end within the five steps that follow.
    _player.reset();
    Step(5);
    EXPECT_TRUE(freed.IsCompleted()) << "done or cancelled, never left waiting on a freed player";

    _player = std::make_unique<Companion::VideoPlayer>(_component);
    // The shared pointer does not own the component and cannot keep it alive. After this the test
    // must not dereference _component itself; it only goes through the wrapper.
    Platform::Destroy(_component->GetGameObject());
    Step(2);
    Task<> orphaned =
        _player->PrepareVideo(MediaPath{"Goldreach.mp4", MediaPathType::RelativeToAssetsFolder});
    // No step is needed: the task is already faulted when PrepareVideo returns. Stop and
    // PlayCurrentVideo, by contrast, quietly do nothing in the same situation.
    ASSERT_TRUE(orphaned.IsFaulted());
    EXPECT_THROW(orphaned.Result(), Platform::ObjectDisposedException);
    EXPECT_NO_THROW(_player->Stop());
    EXPECT_NO_THROW(_player->PlayCurrentVideo());
    // Also runs the wrapper's destructor while its component is gone.
    _player.reset();
}

} // namespace

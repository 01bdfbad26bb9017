/*
 * Tests the music list and the player of the music window. The model tests touch tracks through
 * the callbacks found on the model's list and record what it publishes as the current track. The
 * other tests load the shipped tracks and pull sound out of a mixer by hand, so playing time
 * advances with the samples taken and not with a clock. After each buffer taken in these loops the
 * player is updated, so that it can feed its source and the progress can follow.
 */
#include "Db/ConfigurationLoader.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/AudioFileDecoder.h"
#include "Stab/MusicWindow/MusicModel.h"
#include "Stab/MusicWindow/MusicPlayback.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Companion::Music;

// Holds its own list, so the reference from GetMusic stays valid as long as the config lives.
class FixedMusicConfig : public Companion::IMusicConfig {
public:
    explicit FixedMusicConfig(std::vector<Music> music) : _music(std::move(music)) {}
    const std::vector<Music>& GetMusic() const override { return _music; }

private:
    std::vector<Music> _music;
};

Music Track(std::string name, std::shared_ptr<const Platform::AudioClipAsset> audio = nullptr) {
    return Music{std::move(audio), std::move(name), "Author", {}};
}

// GetMusic gives a reference into a config that is loaded only for this expression; returning by
// value copies the tracks before that config can go away.
std::vector<Music> ShippedMusic() {
    return Companion::ConfigurationLoader({COMPANION_SHIPPED_CONFIG}).LoadAll().Music->GetMusic();
}

TEST(MusicModelTests, FillsTheListOnceAndChoosesTouchedTracks) {
    auto config = std::make_shared<FixedMusicConfig>(std::vector<Music>{Track("One"), Track("Two")});
    Companion::MusicModel model(config);
    std::vector<std::string> chosen;
    Platform::Disposable subscription =
        model.CurrentMusic().Subscribe([&](const Music& music) { chosen.push_back(music.Name); });
    // Subscribing delivers the current value at once, here a track with an empty name because
    // nothing has been chosen.
    EXPECT_EQ(chosen, (std::vector<std::string>{""}));

    model.Initialize();
    // A repeated call must leave two tracks in the list, not append them again and make four.
    model.Initialize();
    ASSERT_EQ(model.MusicList().Count(), 2U);
    EXPECT_EQ(model.MusicList()[1].Name, "Two");
    // The callbacks belong to the model's own list entries; the config's tracks stay without one.
    EXPECT_FALSE(config->GetMusic()[0].TouchCallback);

    model.MusicList()[1].TouchCallback(model.MusicList()[1]);
    // Touching the track that is already current publishes nothing, so the three touches add only
    // two names.
    model.MusicList()[1].TouchCallback(model.MusicList()[1]);
    model.MusicList()[0].TouchCallback(model.MusicList()[0]);
    EXPECT_EQ(chosen, (std::vector<std::string>{"", "Two", "One"}));
}

TEST(MusicModelTests, AnEmptyConfigurationGivesAnEmptyList) {
    Companion::MusicModel model(std::make_shared<FixedMusicConfig>(std::vector<Music>{}));
    model.Initialize();
    EXPECT_EQ(model.MusicList().Count(), 0U);
}

TEST(MusicDecodingTests, TheShippedTracksAreNamedAndDecodeIntoTheMixer) {
    const std::vector<Music> music = ShippedMusic();
    ASSERT_EQ(music.size(), 3U);
    for (const Music& track : music) {
        SCOPED_TRACE(track.Name);
        ASSERT_NE(track.Audio, nullptr);
        const auto clip = track.Audio->Load();
        EXPECT_EQ(clip->Channels, 2);
        EXPECT_EQ(clip->SampleRate, 44100);
        EXPECT_NEAR(clip->LengthSeconds(), 12.0, 0.25);
        EXPECT_EQ(track.Audio->Load(), clip); // decoded once
    }

    Platform::AudioMixer mixer;
    Companion::MusicPlayback playback(mixer, nullptr);
    playback.Play(music[0]);
    EXPECT_EQ(playback.SongName(), "Night Lounge");
    // A tenth of a second of output past the fade-in holds real sound.
    std::vector<float> output(Platform::AudioMixer::OutputSampleRate / 10 * 2);
    float loudest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        mixer.Mix(output);
        playback.Update();
        for (float sample : output) {
            loudest = std::max(loudest, std::abs(sample));
        }
    }
    EXPECT_GT(loudest, 0.05F);
    EXPECT_NEAR(playback.Source().Time(), 3.0, 0.02);
    // The timer carries the played fraction, not seconds: 3 s of a clip of about 12 s gives 0.25.
    EXPECT_NEAR(playback.CurrentTimer().Value(), 3.0 / playback.Source().Length(), 0.01);
}

TEST(MusicDecodingTests, AFileThatIsNotSoundIsRefusedWithItsName) {
    Platform::AudioClipAsset asset(COMPANION_SHIPPED_CONFIG "/Music_Config.json");
    try {
        asset.Load();
        FAIL() << "no error";
    } catch (const Platform::IOException& error) {
        EXPECT_NE(std::string(error.what()).find("Music_Config.json"), std::string::npos);
    }
}

// The player against the first shipped track (12 s), its output pulled by hand.
class MusicPlaybackTests : public testing::Test {
protected:
    // Lets the output take `seconds` of sound, the player feeding once a frame.
    void Listen(double seconds) {
        // Listen(0.5) gives 30 frames, each of 1/60 s of stereo samples. Mixing comes before the
        // update, so the progress read afterwards takes in the sound just pulled.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        std::vector<float> output(Platform::AudioMixer::OutputSampleRate / 60 * 2);
        for (int frame = 0; frame < frames; ++frame) {
            _mixer.Mix(output);
            _playback.Update();
        }
    }
    double Position() const { return _playback.Source().Time(); }
    float Progress() const { return _playback.CurrentTimer().Value(); }

    Platform::LogCapture _log;
    // Declared before the player, which is built on it, so it is also destroyed after the player.
    Platform::AudioMixer _mixer;
    Companion::MusicPlayback _playback{_mixer, std::make_shared<Companion::EngineLogger>()};
    std::vector<Music> _music = ShippedMusic();
};

TEST_F(MusicPlaybackTests, JumpsMoveTenSecondsWithinTheTrackAndTheProgressFollows) {
    _playback.Play(_music[0]);
    const double length = _playback.Source().Length();
    Listen(1);
    EXPECT_NEAR(Position(), 1, 0.02);
    _playback.GoTen(true);
    EXPECT_NEAR(Position(), 11, 0.02);
    EXPECT_NEAR(Progress(), 11 / length, 0.002);
    // 11 + 10 would run past a track of 12 s, so the jump stops at the length and the progress at
    // 1.
    _playback.GoTen(true);
    EXPECT_DOUBLE_EQ(Position(), length);
    EXPECT_FLOAT_EQ(Progress(), 1);
    _playback.GoTen(false);
    EXPECT_NEAR(Position(), length - 10, 0.001);
    // Ten seconds back from about 2 s would give -8, so the position is held at 0. Listening on
    // afterwards shows that having touched the end did not stop the track.
    _playback.GoTen(false);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(Progress(), 0);
    Listen(0.5);
    EXPECT_NEAR(Position(), 0.5, 0.02);
}

TEST_F(MusicPlaybackTests, APauseHoldsTheSoundAndTheProgress) {
    _playback.Play(_music[1]);
    Listen(2);
    _playback.ChangePauseState();
    EXPECT_TRUE(_playback.IsPaused());
    const double held = Position();
    const float progress = Progress();
    // The mixer is still pulled for 3 s, so a pause that froze only the progress would show up as
    // a moved position.
    Listen(3);
    EXPECT_DOUBLE_EQ(Position(), held);
    EXPECT_FLOAT_EQ(Progress(), progress);
    // Silence while paused.
    std::vector<float> output(960);
    _mixer.Mix(output);
    EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](float sample) { return sample == 0; }));

    _playback.ChangePauseState();
    EXPECT_FALSE(_playback.IsPaused());
    Listen(1);
    EXPECT_NEAR(Position(), held + 1, 0.03);
}

TEST_F(MusicPlaybackTests, TheEndStopsTheSoundWithTheProgressFullAndNotPaused) {
    _playback.Play(_music[2]);
    // One second more than the track holds, so the end is passed even if the clip is slightly
    // longer than 12 s.
    Listen(13);
    EXPECT_NEAR(Progress(), 1, 1e-6);
    EXPECT_FALSE(_playback.IsPaused());
    std::vector<float> output(960);
    _mixer.Mix(output);
    EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](float sample) { return sample == 0; }));
}

TEST_F(MusicPlaybackTests, ATrackChosenWhilePlayingStartsFromItsStart) {
    _playback.Play(_music[0]);
    Listen(4);
    // Nothing is mixed or updated between this call and the checks, so Play itself has to reset
    // the position and the progress left at about 4 / 12.
    _playback.Play(_music[1]);
    EXPECT_EQ(_playback.SongName(), "Lucky Spin");
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(Progress(), 0);
    Listen(1);
    EXPECT_NEAR(Position(), 1, 0.03);
}

TEST_F(MusicPlaybackTests, WithoutSoundThePauseButtonOnlyTogglesTheIcons) {
    _playback.Play(Track("Silent"));
    _playback.ChangePauseState();
    EXPECT_TRUE(_playback.IsPaused());
    // There is no clip to jump in, so the progress stays at 0 and is not computed from a missing
    // length.
    _playback.GoTen(true);
    EXPECT_EQ(Progress(), 0);
    _playback.ChangePauseState();
    EXPECT_FALSE(_playback.IsPaused());

    // A sound file that cannot be read is logged and plays nothing.
    _playback.Play(Track("Broken", std::make_shared<Platform::AudioClipAsset>("/nonexistent/track.ogg")));
    EXPECT_EQ(_playback.SongName(), "Broken");
    EXPECT_FALSE(_playback.Source().HasClip());
    // One entry for the whole test, so the track without audio above logged nothing.
    EXPECT_EQ(_log.Entries().size(), 1U);
}

} // namespace

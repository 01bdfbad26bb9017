/*
 * Checks the mixer by comparing the samples it produces with hand-worked sums. Voices and streams
 * are set up on a local mixer, then the helper pulls a number of interleaved stereo frames, which
 * moves playback on by that much. The last test pulls through an output without a device, so game
 * time drives the mixer.
 */
#include "Platform/Player/AudioMixer.h"
#include "Platform/Player/AudioOutput.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Platform;

namespace {

std::shared_ptr<const AudioClip> Clip(int sampleRate, int channels, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(AudioClip{sampleRate, channels, std::move(samples)});
}

std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    // The 99 filler is far outside the valid range, so a sample the mixer left unwritten would
    // fail the comparisons.
    std::vector<float> output(frames * AudioMixer::OutputChannels, 99.0F);
    mixer.Mix(output);
    return output;
}

TEST(AudioMixerTest, ClipsMixOnBothSidesWithVolumeAndEndOrLoop) {
    AudioMixer mixer;
    const AudioVoiceId mono = mixer.Play(Clip(48000, 1, {0.5F, -0.5F}), 0.5F);
    const AudioVoiceId stereo = mixer.Play(Clip(48000, 2, {0.1F, 0.2F, 0.3F, 0.4F}));
    const AudioVoiceId looped = mixer.Play(Clip(48000, 1, {0.9F}), 1.0F, true);
    EXPECT_NE(mono, 0U);
    EXPECT_EQ(mixer.Play(nullptr), 0U);
    EXPECT_EQ(mixer.Play(Clip(48000, 1, {})), 0U);

    // Stopped before the first mix, the loop adds nothing. Frame 0 is then 0.5 × 0.5 + 0.1 = 0.35
    // left and 0.25 + 0.2 = 0.45 right.
    mixer.Stop(looped);
    const std::vector<float> first = Mix(mixer, 3);
    const std::vector<float> expected{0.35F, 0.45F, 0.05F, 0.15F, 0.0F, 0.0F};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_NEAR(first[index], expected[index], 1e-6) << index;
    }
    EXPECT_FALSE(mixer.IsPlaying(mono));
    EXPECT_FALSE(mixer.IsPlaying(stereo));

    // 0.9 × 2 gives 1.8, which is limited to 1. Four full frames from a one-frame clip also prove
    // the loop.
    const AudioVoiceId loud = mixer.Play(Clip(48000, 1, {0.9F}), 2.0F, true);
    const std::vector<float> clamped = Mix(mixer, 4);
    for (float sample : clamped) {
        EXPECT_FLOAT_EQ(sample, 1.0F);
    }
    EXPECT_TRUE(mixer.IsPlaying(loud));
    mixer.StopAll();
    EXPECT_FALSE(mixer.IsPlaying(loud));
}

TEST(AudioMixerTest, ClipsAndStreamsAtOtherRatesAreResampled) {
    AudioMixer mixer;
    // 24 kHz: each source frame spans two output frames, halves interpolated.
    mixer.Play(Clip(24000, 1, {0.0F, 0.4F, 0.8F}));
    const std::vector<float> output = Mix(mixer, 8);
    const std::vector<float> left{0.0F, 0.2F, 0.4F, 0.6F, 0.8F, 0.8F, 0.0F, 0.0F};
    for (std::size_t frame = 0; frame < left.size(); ++frame) {
        EXPECT_NEAR(output[frame * 2], left[frame], 1e-6) << frame;
        EXPECT_NEAR(output[frame * 2 + 1], left[frame], 1e-6) << frame;
    }

    auto stream = mixer.OpenStream(96000, 2);
    // Nine samples make four stereo frames and the odd one is not counted. At 96 kHz each output
    // frame uses two of them, so 0.1 and 0.3 are heard, then silence.
    stream->Push(std::vector<float>{0.1F, -0.1F, 0.2F, -0.2F, 0.3F, -0.3F, 0.4F, -0.4F, 0.5F});
    EXPECT_EQ(stream->QueuedFrames(), 4U);
    const std::vector<float> streamed = Mix(mixer, 3);
    const std::vector<float> expected{0.1F, -0.1F, 0.3F, -0.3F, 0.0F, 0.0F};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_NEAR(streamed[index], expected[index], 1e-6) << index;
    }
    EXPECT_EQ(stream->QueuedFrames(), 0U);
    mixer.CloseStream(stream);
    stream->Push(std::vector<float>{1.0F, 1.0F});
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.0F, 0.0F}));
}

TEST(AudioMixerTest, NullSinkPlaysClipsOutOnTheFramesClock) {
    AudioMixer mixer;
    AudioOutput output(mixer, false);
    EXPECT_FALSE(output.HasDevice());
    // A quarter second clip: still playing after 14 frames at 60 Hz, done after 15.
    const AudioVoiceId voice = mixer.Play(Clip(48000, 1, std::vector<float>(12000, 0.1F)));
    // Each step is 800 frames at 48 kHz: 14 steps play 11200 of the 12000, and the fifteenth
    // finishes them.
    for (int frame = 0; frame < 14; ++frame) {
        output.Advance(1.0 / 60);
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    output.Advance(1.0 / 60);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

} // namespace

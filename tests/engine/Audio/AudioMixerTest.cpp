/*
 * Mixes short synthetic clips into interleaved stereo buffers and compares single samples with
 * values worked out by hand, covering pitch, looping, several loud voices and a full pool. Samples
 * are read from frame 300 on, when the attack ramp is over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Audio/AudioMixer.h"

using namespace Engine;

namespace {

constexpr int kRate = 48000;
constexpr std::size_t kAfterAttack = 300;  // past the 5 ms attack ramp

TEST(AudioMixerTest, APitchedVoiceInterpolatesBetweenTheClipsSamples) {
    AudioClip ramp;
    ramp.sampleRate = kRate;
    for (int i = 0; i < kRate; ++i) ramp.samples.push_back(static_cast<float>(i) / kRate);
    AudioMixer mixer(kRate);
    // At pitch 0.5 output frame n reads clip position n / 2: frame 301 reads 150.5, halfway
    // between samples 150 and 151, and must give 150.5 / 48000.
    mixer.Start(ramp, 1.0f, 0.5f, false);
    std::vector<float> out(2 * 2000);
    mixer.Mix(out.data(), 2000);
    for (const std::size_t n : {kAfterAttack, std::size_t{301}, std::size_t{1999}}) {
        EXPECT_NEAR(out[2 * n], 0.5f * static_cast<float>(n) / kRate, 1e-6f) << n;
        EXPECT_EQ(out[2 * n], out[2 * n + 1]) << "a mono clip is heard on both sides";
    }
}

TEST(AudioMixerTest, AStereoLoopKeepsItsSidesAcrossTheJoin) {
    AudioClip clip;
    clip.sampleRate = 24000;  // read at half speed, wrapping every 200 output frames
    clip.channels = 2;
    for (int i = 0; i < 100; ++i) clip.samples.insert(clip.samples.end(), {0.5f, -0.25f});
    AudioMixer mixer(kRate);
    const VoiceId voice = mixer.Start(clip, 1.0f, 1.0f, true);
    std::vector<float> out(2 * 1000);
    mixer.Mix(out.data(), 1000);
    // The checked range crosses the joins at frames 400, 600 and 800, where swapped or shifted
    // channels would show.
    for (std::size_t n = kAfterAttack; n < 1000; ++n) {
        ASSERT_FLOAT_EQ(out[2 * n], 0.5f) << n;
        ASSERT_FLOAT_EQ(out[2 * n + 1], -0.25f) << n;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(AudioMixerTest, LoudVoicesAreBentUnderFullScaleAndABusyPoolRefusesMore) {
    AudioClip clip;
    clip.sampleRate = kRate;
    clip.samples.assign(kRate, 0.9f);
    AudioMixer mixer(kRate, 2);
    EXPECT_TRUE(mixer.Start(clip, 1.0f, 1.0f, false));
    EXPECT_TRUE(mixer.Start(clip, 1.0f, 1.0f, false));
    EXPECT_FALSE(mixer.Start(clip, 1.0f, 1.0f, false));
    std::vector<float> out(2 * 1000);
    // Two voices of 0.9 add up to 1.8, yet the output must stay between 0.99 and 1.
    mixer.Mix(out.data(), 1000);
    EXPECT_GT(out[2 * 999], 0.99f);
    EXPECT_LT(out[2 * 999], 1.0f);
    AudioMixer quiet(kRate);
    quiet.Start(clip, 0.5f, 1.0f, false);
    quiet.Mix(out.data(), 1000);
    EXPECT_FLOAT_EQ(out[2 * 999], 0.45f) << "below the knee nothing changes";
}

}  // namespace

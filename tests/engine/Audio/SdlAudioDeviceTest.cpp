/*
 * Checks that audio output opens on SDL's dummy driver and takes mixed frames, and that an unknown
 * driver name gives a null device with a reason. Each case picks the driver through an environment
 * variable before opening, and TearDown clears it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Audio/AudioDevice.h"

namespace {

// SDL reads the driver's name when its audio starts, so each case sets it first.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioDeviceTest, TheDummyDriverTakesTheMixedFrames) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string reason;
    std::unique_ptr<Engine::AudioDevice> device = Engine::OpenSdlAudioDevice(reason);
    ASSERT_NE(device, nullptr) << reason;
    EXPECT_EQ(device->Name(), "SDL dummy");
    EXPECT_GT(device->SampleRate(), 0);
    // Two floats per frame: 1600 values make the 800 frames that Submit is told about.
    const std::vector<float> frames(2 * 800, 0.25f);
    for (int i = 0; i < 10; ++i) device->Submit(frames.data(), 800);
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceThereIsNoneAndTheReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string reason;
    EXPECT_EQ(Engine::OpenSdlAudioDevice(reason), nullptr);
    EXPECT_FALSE(reason.empty());
}

}  // namespace

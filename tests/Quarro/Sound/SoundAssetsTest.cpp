/*
 * Checks the WAV files in the shipped audio folder without running the game. One test reads each
 * clip and measures its length, peak, loudness and ends, with limits that depend on whether the
 * file name marks it as music; the other checks that clips named in code and in level data exist
 * as files.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Quarro/Sound/GameSounds.h"
#include "engine/Audio/WavFile.h"

namespace {

namespace fs = std::filesystem;

// What scripts/make_sounds.py promises of every clip it writes.
constexpr float kPeakLimitDb = -1.0f;
constexpr float kEffectLoudnessDb = -16.0f;
constexpr float kMusicLoudnessDb = -21.0f;
constexpr float kLoudnessToleranceDb = 1.5f;

// The floor keeps the logarithm finite: silence gives -180 dB. A value of 0.5 gives about -6 dB.
float Db(float value) { return 20.0f * std::log10(std::max(value, 1e-9f)); }

// The RMS of the loudest 100 ms: how loud a short sound seems, whatever its tail.
float LoudestWindowRms(const Engine::AudioClip& clip) {
    const auto& s = clip.samples;
    // 4800 samples at 48000 Hz; a clip shorter than 100 ms is measured over its whole length.
    const std::size_t window = std::min<std::size_t>(s.size(), static_cast<std::size_t>(clip.sampleRate / 10));
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        // Drops the sample that leaves the window, so the sum slides along in one pass. While the
        // window is still filling, the sum can only grow, so partial windows never beat the first
        // full one.
        if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(window)));
}

std::string AudioDir() { return std::string(QUARRO_TEST_ASSETS) + "/audio"; }

TEST(SoundAssetsTest, EveryClipIsShortCleanAndAsLoudAsTheOthersOfItsKind) {
    int clips = 0;
    for (const auto& entry : fs::directory_iterator(AudioDir())) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::string error;
        const auto clip = Engine::WavFile::Read(entry.path().string(), error);
        ASSERT_TRUE(clip) << error;
        ++clips;
        // The file name prefix alone decides which limits apply.
        const bool music = name.rfind("music_", 0) == 0;
        EXPECT_EQ(clip->channels, 1);
        EXPECT_LE(Db(clip->Peak()), kPeakLimitDb) << "clips never reach full scale";
        EXPECT_NEAR(Db(LoudestWindowRms(*clip)), music ? kMusicLoudnessDb : kEffectLoudnessDb, kLoudnessToleranceDb);
        const float first = clip->samples.front(), last = clip->samples.back();
        if (music) {
            EXPECT_GT(clip->Duration(), 4.0);
            EXPECT_LT(clip->Duration(), 20.0);
            EXPECT_LT(std::fabs(last - first), 0.05f) << "a loop joins without a click";
        } else {
            EXPECT_LT(clip->Duration(), 2.0) << "effects are short";
            EXPECT_LT(std::fabs(first), 0.01f);
            EXPECT_LT(std::fabs(last), 0.01f) << "an effect ends in silence";
        }
    }
    // Keeps the test from passing on a folder with few or no clips.
    EXPECT_GE(clips, 20);
}

TEST(SoundAssetsTest, EveryClipTheGameNamesIsThere) {
    namespace C = Quarro::Sound::Clips;
    const std::vector<std::string> named = {
        C::PickupArmor,  C::PickupHelmet, C::PickupWeapon, C::Kill,    C::Hit,  C::Death, C::Jump,
        C::Sneak,        C::Finish,       C::WallBreak,    C::BossTap, C::Win,  C::Lose,  C::Button,
        C::DefaultMusic, "step_1",        "step_2",        "step_3",   "step_4"};
    for (const std::string& clip : named) EXPECT_TRUE(fs::exists(AudioDir() + "/" + clip + ".wav")) << clip;

    // And the music loop each level names.
    for (const auto& entry : fs::directory_iterator(std::string(QUARRO_TEST_ASSETS) + "/data")) {
        std::ifstream file(entry.path());
        // Parsing without exceptions gives a discarded value for invalid JSON. That is not an
        // object, so the file is skipped.
        const nlohmann::json asset = nlohmann::json::parse(file, nullptr, false);
        if (!asset.is_object() || asset.value("type", "") != "Quarro::LevelData") continue;
        const std::string music = asset["fields"].value("m_music", "");
        if (!music.empty()) {
            EXPECT_TRUE(fs::exists(AudioDir() + "/" + music + ".wav")) << entry.path() << ": " << music;
        }
    }
}

}  // namespace

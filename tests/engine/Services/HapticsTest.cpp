/*
 * Checks the haptic preset table and what Play leaves behind. Each play adds an entry to the
 * record that Played returns and writes one log line, so the tests compare both. The record is
 * bounded: old plays fall away in a long session, and ClearRecord empties it.
 */
#include "engine/Services/Haptics.h"

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(HapticsTest, PresetsHaveTheirNamesAndNumbers) {
    const std::pair<HapticPreset, const char*> presets[] = {
        {HapticPreset::Selection, "Selection"},     {HapticPreset::Success, "Success"},
        {HapticPreset::Warning, "Warning"},         {HapticPreset::Failure, "Failure"},
        {HapticPreset::LightImpact, "LightImpact"}, {HapticPreset::MediumImpact, "MediumImpact"},
        {HapticPreset::HeavyImpact, "HeavyImpact"}, {HapticPreset::RigidImpact, "RigidImpact"},
        {HapticPreset::SoftImpact, "SoftImpact"},   {HapticPreset::None, "None"},
    };
    // The row index is the expected number, so the rows must stay in enum order; swapping two
    // presets fails here.
    for (int i = 0; i < static_cast<int>(std::size(presets)); ++i) {
        EXPECT_EQ(static_cast<int>(presets[i].first), i);
        EXPECT_EQ(ToString(presets[i].first), presets[i].second);
    }
    EXPECT_EQ(ToString(static_cast<HapticPreset>(42)), "Unknown");
}

TEST(HapticsTest, PlaysAreRecordedInOrderAndLoggedOneLineEach) {
    Runtime runtime;
    LogCapture log;
    Log::SetStandardErrorEnabled(false);
    Haptics::Play(HapticPreset::LightImpact);
    Haptics::Play(HapticPreset::Success, true, true, 2);
    Haptics::Play(HapticPreset::MediumImpact, false, true);
    Log::SetStandardErrorEnabled(true);

    // The first and third plays leave out the controller, and the expected -1 and kAllControllers
    // are the same default.
    const std::vector<HapticPlay> expected = {
        {HapticPreset::LightImpact, false, false, -1},
        {HapticPreset::Success, true, true, 2},
        {HapticPreset::MediumImpact, false, true, Haptics::kAllControllers},
    };
    EXPECT_EQ(Haptics::Played(), expected);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].message, "[Services] Haptics: Play LightImpact");
    // The controller is named only when rumble is on, so the line for the first play ends after
    // the preset name.
    EXPECT_EQ(log.Entries()[1].message, "[Services] Haptics: Play Success, fallback vibration, rumble on controller 2");
    EXPECT_EQ(log.Entries()[2].message, "[Services] Haptics: Play MediumImpact, rumble on all controllers");

    Haptics::ClearRecord();
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST(HapticsTest, ALongSessionKeepsTheLatestPlaysOnlyInOrder) {
    Runtime runtime;
    Log::SetStandardErrorEnabled(false);
    // Each play tagged with its number as the controller id.
    const int plays = 10 * static_cast<int>(Haptics::kRecordWindow) + 3;
    for (int i = 0; i < plays; ++i) Haptics::Play(HapticPreset::Selection, false, true, i);
    Log::SetStandardErrorEnabled(true);

    const std::vector<HapticPlay>& record = Haptics::Played();
    ASSERT_GE(record.size(), Haptics::kRecordWindow);
    EXPECT_LE(record.size(), 2 * Haptics::kRecordWindow);
    for (std::size_t i = 0; i < record.size(); ++i) {
        // The newest entry, at size - 1, must carry plays - 1, and each step back one less, so a
        // gap or a swap shows up.
        ASSERT_EQ(record[i].controllerId, plays - static_cast<int>(record.size() - i)) << "play " << i;
    }
}

}  // namespace
}  // namespace Engine

/*
 * Pins the exact events that levels and their steps send to the analytics service, and the play
 * times attached to them. The fixture makes its own service the current one; a test then calls a
 * level or step and compares the recorded events as one-line texts. Levels come from a
 * program-wide cache and hand out their steps. Times come from an AnalyticsTime component, which
 * adds up frame time as the runtime is stepped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "VantorTools/NimboManager/Analytics.h"
#include "VantorTools/NimboManager/Analyticss/AnalyticsTime.h"
#include "engine/Services/AnalyticsService.h"
#include "support/RuntimeFixture.h"

namespace {

using Engine::AnalyticsEvent;
using VantorTools::NimboManager::Analytics;
using VantorTools::NimboManager::Analyticss::AnalyticsTime;

// What an event said, in one line: "design Score:Level_0004 = 120", "progression start Level_0003".
std::string Describe(const AnalyticsEvent& event) {
    if (event.kind == AnalyticsEvent::Kind::Design) {
        std::string text = "design " + event.id;
        // The value is optional. An event without one ends at its identifier, which keeps "no
        // value" distinct from a value of zero.
        if (event.value) {
            char value[32];
            // Two decimals are fixed here, so the expected texts read 120.00 for 120 and 0.50 for
            // half a second.
            std::snprintf(value, sizeof value, " = %.2f", static_cast<double>(*event.value));
            text += value;
        }
        return text;
    }
    std::string text = "progression " + std::string(Engine::ToString(event.status));
    for (const std::string& name : event.progression) text += " " + name;
    return text;
}

// Level indices are cached for the whole program, so every test takes indices of its own.
class AnalyticsTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Keeps the events in memory, where Sent reads them, instead of writing them to a file.
        service.SetFileOutputEnabled(false);
        Engine::AnalyticsService::SetCurrent(&service);
    }
    // Empties the service as it reads, so each call returns only what was sent since the call
    // before.
    std::vector<std::string> Sent() {
        std::vector<std::string> lines;
        for (const AnalyticsEvent& event : service.Events()) lines.push_back(Describe(event));
        service.Clear();
        return lines;
    }
    // Tests that expect a time other than zero create this first, since frames are counted only
    // while the component exists.
    AnalyticsTime& Clock() { return Engine::SceneObject::Create("Clock").AddComponent<AnalyticsTime>(); }

    Engine::AnalyticsService service;
};

TEST_F(AnalyticsTest, IdentifiersAreZeroPaddedToFourDigits) {
    // The padding is a minimum width: 12345 keeps its five digits, and the minus sign comes on top
    // of the four digits in -0001.
    for (const auto& [index, expected] : std::vector<std::pair<int, std::string>>{
             {1, "Level_0001"}, {123, "Level_0123"}, {12345, "Level_12345"}, {-1, "Level_-0001"}, {0, "Level_0000"}}) {
        EXPECT_EQ(Analytics::GetLevel(index, "").Index(), expected);
    }
    Analytics::LevelEvent& level = Analytics::GetLevel(40, "");
    EXPECT_EQ(level.GetStep(3).Index(), "Part_0003");
    // Compares addresses: asking for the same step again must return the same object, not an equal
    // copy.
    EXPECT_EQ(&level.GetStep(3), &level.GetStep(3));
    level.SetWorld(2);
    EXPECT_EQ(level.World(), "World_0002");
    EXPECT_EQ(level.IndexAndWorld(), "Level_0040:World_0002");
}

TEST_F(AnalyticsTest, TheFirstCreationOfALevelIndexWins) {
    Analytics::LevelEvent& first = Analytics::GetLevel(7, "");
    Analytics::LevelEvent& again = Analytics::GetLevel(7, "boss");
    EXPECT_EQ(&first, &again);
    // The id "boss" of the second call is dropped because the level already exists, so the start
    // below is sent once and not repeated under an id.
    EXPECT_FALSE(again.HasId());
    again.ProgressionStart();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"progression start Level_0007"}));
}

TEST_F(AnalyticsTest, ALevelWithAnIdReportsEachProgressionTwiceThenItsTime) {
    Analytics::LevelEvent& boss = Analytics::GetLevel(3, "boss");
    EXPECT_EQ(boss.Id(), "LvlId_boss");
    boss.ProgressionStart();
    boss.ProgressionComplete();
    boss.ProgressionFailed();
    // Time follows both complete and fail, but goes out under the level's index only, never under
    // its id. It reads 0.00 because this test creates no clock.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"progression start Level_0003", "progression start LvlId_boss",
                                                "progression complete Level_0003", "progression complete LvlId_boss",
                                                "design Time:Level_0003 = 0.00", "progression fail Level_0003",
                                                "progression fail LvlId_boss", "design Time:Level_0003 = 0.00"}));
}

TEST_F(AnalyticsTest, LevelValuesNameTheWorldOnceOneIsSet) {
    Analytics::LevelEvent& level = Analytics::GetLevel(4, "");
    // Sent before a world is set, so this identifier ends at the level; the same call after
    // SetWorld gains World_0002.
    level.Score(120);
    level.SetWorld(2);
    level.Score(120);
    // One call yields two events, the claimable amount first and then the total.
    level.Money(5, 40);
    level.Progression(3);
    // The upgrade's level becomes the last part of the identifier instead of the event's value.
    level.IncrementalUpgrade("speed", 2);
    level.IncrementalOfflineReward(9);
    // Reset, Skip and the custom events leave the world out even though one is set.
    level.Reset();
    level.Skip();
    level.CustomEvent("boss_seen");
    level.CustomEvent("hits", 2.5f);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "design Score:Level_0004 = 120.00", "design Score:Level_0004:World_0002 = 120.00",
                          "design ClaimableMoney:Level_0004:World_0002 = 5.00",
                          "design TotalMoney:Level_0004:World_0002 = 40.00",
                          "design Progression:Level_0004:World_0002 = 3.00", "design speedLvl:Level_0004:World_0002:2",
                          "design OfflineReward:Level_0004:World_0002 = 9.00", "design Reset:Level_0004",
                          "design Skip:Level_0004", "design Level_0004:boss_seen", "design Level_0004:hits = 2.50"}));

    Analytics::LevelEvent& twelve = Analytics::GetLevel(12, "");
    twelve.PlayerPerformance("kills", 5);
    twelve.PlayerPerformance("ratio", 0.25f);
    twelve.PlayerPerformance("rank", std::string("gold"));
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent, (std::vector<std::string>{"design PlayerPerformance:Level_0012:kills:5",
                                              "design PlayerPerformance:Level_0012:ratio:0.25",
                                              "design PlayerPerformance:Level_0012:rank:gold"}))
        << "the value is part of the identifier, with no value field";
}

TEST_F(AnalyticsTest, StepsNameTheirLevelAndTimeThemselves) {
    AnalyticsTime& clock = Clock();
    Analytics::LevelEvent::StepEvent& step = Analytics::GetLevel(9, "").GetStep(2);
    // This half second passes before the step starts, so it counts towards the session but not
    // towards the step's time.
    runtime->Step(0.5);
    step.ProgressionStart();
    runtime->Step(0.25);
    runtime->Step(0.25);
    step.ProgressionComplete();
    step.CustomEvent("door");
    step.CustomEvent("keys", 3.0f);
    step.Reset();
    step.Skip();
    // No frame has passed since the completion and the start still stands, so the failure reports
    // the same 0.50 again.
    step.ProgressionFailed();
    EXPECT_NEAR(clock.SessionPlaytime(), 1.0f, 1e-6f);
    // A step's progression is a single event carrying two names, level and part, while its design
    // events join the two with a colon.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "progression start Level_0009 Part_0002", "progression complete Level_0009 Part_0002",
                          "design Time:Level_0009:Part_0002 = 0.50", "design Level_0009:Part_0002:door",
                          "design Level_0009:Part_0002:keys = 3.00", "design Reset:Level_0009:Part_0002",
                          "design Skip:Level_0009:Part_0002", "progression fail Level_0009 Part_0002",
                          "design Time:Level_0009:Part_0002 = 0.50"}));
}

TEST_F(AnalyticsTest, AFrameCountsAtMostOneSecondOfPlay) {
    AnalyticsTime& clock = Clock();
    runtime->Step(0.5);
    runtime->Step(5.0);  // the application was suspended
    runtime->Step(0.25);
    // The five second frame is cut to one: 0.5 + 1 + 0.25 = 1.75.
    EXPECT_NEAR(clock.SessionPlaytime(), 1.75f, 1e-6f);
    EXPECT_EQ(AnalyticsTime::Instance(), &clock);

    // A completion without a start reports the whole session so far.
    Analytics::GetLevel(11, "").ProgressionComplete();
    EXPECT_EQ(Sent().back(), "design Time:Level_0011 = 1.75");
}

}  // namespace

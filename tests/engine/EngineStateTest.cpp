// The engine's state belongs to the runtime: what one runtime set is gone in the next, and what the next sets
// does not reach back into what the first one was given.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Runtime.h"
#include "engine/Graphics/RenderSettings.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Services/Haptics.h"
#include "engine/Services/PreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// Silences standard error for the test and turns it back on afterwards, as the switch is set here
// before a runtime exists.
class EngineStateTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStandardErrorEnabled(false); }
    void TearDown() override { Log::SetStandardErrorEnabled(true); }

    Testing::TempFolder folder;
};

// The first runtime changes settings across the engine and is destroyed at the end of its block.
// The second is created only then and must read defaults, so the two are not alive at once.
TEST_F(EngineStateTest, TwoRuntimesOneAfterTheOtherShareNoState) {
    // The stores and the notice counter outlive both runtimes, so they can still be read after the
    // first runtime is gone.
    PreferenceStore firstStore(folder / "first.json");
    PreferenceStore secondStore(folder / "second.json");
    std::uint64_t freshRandom = 0;
    int firstResolutionNotices = 0;
    {
        Runtime first;
        // Read before InitState below, so it holds the state a new runtime starts with. The later
        // comparison requires the second runtime to start its generator from the same state.
        freshRandom = Random::State();
        PreferenceStore::SetCurrent(&firstStore);
        PreferenceStore::Current().SetInt("Level", 7);
        Screen::ResolutionChanged().Add([&] { ++firstResolutionNotices; });
        // The listener counts this change. The resolution change in the second runtime must not
        // reach it, so the total stays at 1.
        ASSERT_TRUE(Screen::SetResolution(720, 1280));
        ASSERT_TRUE(Screen::SetDpi(300.0f));
        ASSERT_TRUE(Screen::SetSafeArea({0, 80, 720, 1100}));
        DataDirectory::SetOverride(folder / "first-data");
        AssetDatabase::SetRoot("first-assets");
        BuildScenes::Set({"Main", "Level_1"});
        Layers::SetName(8, "Lane");
        // This list leaves out "Player", so finding that tag again later shows that the default
        // tags are back, not merely that "Boss" is gone.
        Tags::Set({"Untagged", "Boss"});
        ASSERT_TRUE(PhysicsSettings::Current().LoadFromText(R"({"layers": {"9": "Enemy"}, "tags": ["Untagged"]})",
                                                            "test settings"));
        Random::InitState(42);
        // Flipping the default, whichever it is, means a value carried over to the second runtime
        // would differ from it.
        RenderSettings::SetFog(!RenderEnvironment{}.fog);
        Haptics::Play(HapticPreset::LightImpact);
        AnalyticsService::Current().SetFileOutputEnabled(false);
        AnalyticsService::Current().DesignEvent("first");
    }

    Runtime second;
    // firstStore is still alive here, so a new store cannot match its address by chance.
    EXPECT_NE(&PreferenceStore::Current(), &firstStore);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("Level"));
    EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::DefaultHeight);
    EXPECT_FLOAT_EQ(Screen::Dpi(), Screen::DefaultDpi);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, Screen::DefaultWidth, Screen::DefaultHeight}));
    EXPECT_NE(DataDirectory::Path(), folder / "first-data");
    EXPECT_EQ(AssetDatabase::Root(), "assets");
    EXPECT_EQ(BuildScenes::Count(), 0);
    EXPECT_EQ(Layers::NameToLayer("Lane"), -1);
    EXPECT_FALSE(Tags::IsDefined("Boss"));
    EXPECT_TRUE(Tags::IsDefined("Player"));
    EXPECT_EQ(PhysicsSettings::Current().NameToLayer("Enemy"), -1);
    EXPECT_EQ(Random::State(), freshRandom);
    EXPECT_EQ(RenderSettings::Fog(), RenderEnvironment{}.fog);
    EXPECT_TRUE(Haptics::Played().empty());
    EXPECT_TRUE(AnalyticsService::Current().Events().empty());

    // The second runtime's writes go to its own store and screen, and the first one's listener is gone.
    PreferenceStore::SetCurrent(&secondStore);
    PreferenceStore::Current().SetInt("Level", 2);
    ASSERT_TRUE(Screen::SetResolution(1440, 2560));
    // The first store keeps its 7 although the same key was just set to 2 through Current().
    EXPECT_EQ(firstStore.GetInt("Level"), 7);
    EXPECT_EQ(secondStore.GetInt("Level"), 2);
    EXPECT_EQ(firstResolutionNotices, 1);
}

}  // namespace
}  // namespace Engine

/*
 * Plays the shipped game from its main scene and checks that the audio service logged the right
 * clip in the same frame as the event that causes it. The base fixture writes a save that chooses
 * the level, then loads the game; a test starts the run with a touch, puts the runner just before
 * an object, steps until the event and compares the logged frames with the current frame count.
 * That comparison needs the stepping to stop right at the event. The boss and run-moment fixtures
 * first search the level scenes for a prefab to choose their level.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Menus/FinishMenu.h"
#include "Quarro/BossLine.h"
#include "Quarro/DamageZone.h"
#include "Quarro/JumpZone.h"
#include "Quarro/SneakZone.h"
#include "Quarro/WallsLine.h"
#include "Quarro/LevelData.h"
#include "Quarro/LootItem.h"
#include "Quarro/ShippedLevelFixture.h"
#include "Quarro/Sound/GameSounds.h"
#include "Quarro/Sound/SoundManager.h"
#include "Quarro/Sound/SoundToggle.h"
#include "Menus/ControlTutoMenu.h"
#include "Menus/WinMenu.h"
#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Audio/AudioService.h"
#include "engine/Services/PreferenceStore.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace {

using Quarro::Sound::Clips::BossTap;
using Quarro::Sound::Clips::Kill;

// The frames in which `clip` was played.
std::vector<std::uint64_t> FramesOf(const std::string& clip) {
    // One entry per play, so a clip started twice in a frame lists that frame twice. Comparing
    // with a one-element vector therefore also proves that the clip was played exactly once so
    // far.
    std::vector<std::uint64_t> frames;
    for (const Engine::AudioPlay& play : Engine::Runtime::Current().Service<Engine::AudioService>().Played()) {
        if (play.clip == clip) frames.push_back(play.frame);
    }
    return frames;
}

// The clip expected for an equipped item, worked out from its type alone. A type outside the three
// cases falls through to an empty name.
std::string PickupClip(Quarro::Inventory::ELootType type) {
    switch (type) {
        case Quarro::Inventory::ELootType::Armor: return Quarro::Sound::Clips::PickupArmor;
        case Quarro::Inventory::ELootType::Helmet: return Quarro::Sound::Clips::PickupHelmet;
        case Quarro::Inventory::ELootType::Weapon: return Quarro::Sound::Clips::PickupWeapon;
    }
    return {};
}

// The whole game from its main scene, launched at a chosen level: the runner is put down in front of what
// the script wants it to meet, as a player steering there would bring it.
class GameSoundsTest : public Testing::ShippedLevelFixture {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which installs the store only when this pointer is
        // not null.
        prefs = &store;
        // Level 1 needs no save file, because a default record already starts at fake level 1.
        if (fakeLevel > 1) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the base SetUp starts the game. A fakeLevel of 3 writes
            // {"m_fakeLevelIndex":3}.
            std::ofstream(data / "QuarroSave.save") << "{\"m_fakeLevelIndex\":" << fakeLevel << "}";
        }
        ShippedLevelFixture::SetUp();
    }
    // The run goes towards larger x, so subtracting the distance puts the runner short of the
    // target: a target at x 20 with distance 2.5 gives 17.5. The runner takes the target's z to
    // meet it head on and keeps its own height.
    void PutRunnerBefore(const Engine::Vector3& target, float distance) {
        const Engine::Vector3 at = player->Position();
        player->GetTransform().SetPosition({target.x - distance, at.y, target.z});
    }

    // Touches the sound switch of a screen; its label, or none when the screen has no switch.
    const Engine::Label* TapSwitchOn(const VantorTools::Menus::Menu& menu) {
        auto* toggle = menu.Owner().GetComponentInChildren<Quarro::Sound::SoundToggle>();
        if (!toggle) return nullptr;
        const Engine::Label* label = toggle->Owner().GetComponentInChildren<Engine::Label>();
        EXPECT_EQ(label->Text(), "SOUND ON");
        // The touch is aimed at the centre of the switch's rectangle as laid out now, so the
        // screen should be shown before this is called.
        const Engine::Vector2 at = Engine::RectTransform::Of(&toggle->GetTransform())->WorldRect().center();
        touches->Down(2, at);
        Steps(1);
        // The lift gets a frame of its own and nothing is stepped after it, so on return the frame
        // count is still that of the click.
        touches->Up(2);
        Steps(1);
        return label;
    }

    // Counts from 1. A derived fixture sets it before calling this class's SetUp, which turns it
    // into the save file.
    int fakeLevel = 1;
    // The data folder belongs to a base class and so is constructed before this member, which
    // makes its path usable here.
    Engine::PreferenceStore store{data.Path() / "prefs.json"};
};

TEST_F(GameSoundsTest, APickupAndAKillAreHeardInTheFramesTheyHappen) {
    Touch(0);
    ASSERT_TRUE(player->IsMoving());

    // Each equip is noted with its frame and the clip it should cause, giving the reference for
    // the audio log.
    std::vector<std::pair<std::uint64_t, std::string>> equips;
    Quarro::Inventory::Main()->OnEquip.Add([&](Quarro::LootItem*, Quarro::LootItem* item, int) {
        equips.emplace_back(runtime->FrameCount(), PickupClip(item->Type()));
    });
    Quarro::LootItem* item = nullptr;
    // Takes the nearest item more than 2 units ahead. Since the runner is then put 1 unit before
    // it, the move is always forwards.
    for (Quarro::LootItem* candidate : Engine::FindObjectsOfType<Quarro::LootItem>()) {
        if (candidate->GetTransform().Position().x > player->Position().x + 2.0f &&
            (!item || candidate->GetTransform().Position().x < item->GetTransform().Position().x))
            item = candidate;
    }
    ASSERT_NE(item, nullptr) << "the level has something to pick up";
    PutRunnerBefore(item->GetTransform().Position(), 1.0f);
    ASSERT_GT(StepsUntil([&] { return !equips.empty(); }, 120), 0);
    // Stepping stopped at the first equip, so the log should hold that clip once, in that very
    // frame.
    EXPECT_EQ(FramesOf(equips[0].second), std::vector{equips[0].first});

    Enemy* enemy = nullptr;
    // Searched after the pickup, so the enemy's level is compared with the level the runner has
    // now. An enemy of equal level counts as beatable.
    for (Enemy* candidate : Engine::FindObjectsOfType<Enemy>()) {
        if (candidate->IsAlive() && candidate->Lvl() <= player->CurrentLvl() &&
            candidate->Position().x > player->Position().x + 2.0f &&
            (!enemy || candidate->Position().x < enemy->Position().x))
            enemy = candidate;
    }
    ASSERT_NE(enemy, nullptr) << "the level has an enemy the runner can beat";
    // With no kill heard so far, the single entry expected below can only come from this enemy.
    EXPECT_TRUE(FramesOf(Kill).empty());
    PutRunnerBefore(enemy->Position(), 2.5f);
    // The enemy object may be destroyed while frames are stepped. The Ref then tests false, so the
    // condition covers both a dead enemy and one already gone.
    const Engine::Ref<Enemy> target(enemy);
    ASSERT_GT(StepsUntil([&] { return !target || !target->IsAlive(); }, 180), 0);
    EXPECT_EQ(FramesOf(Kill), std::vector{runtime->FrameCount()});

    // And the runner's feet are heard while it runs, never two of the same step in a row.
    Steps(120);
    std::vector<std::string> steps;
    for (const Engine::AudioPlay& play : runtime->Service<Engine::AudioService>().Played()) {
        if (play.channel == Quarro::Sound::Channels::Steps) steps.push_back(play.clip);
    }
    EXPECT_GE(steps.size(), 6u);
    // Compares neighbours only: step_1, step_3, step_1 passes, while step_1, step_1 fails.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]);
}

TEST_F(GameSoundsTest, TheSwitchOnTheWinScreenTurnsTheSoundOffAndSaysSo) {
    Touch(0);
    // Wins directly instead of running to the finish line; the win screen then needs some frames
    // to reach its Shown state.
    level->Win();
    const Menus::WinMenu* win = VantorTools::Menus::MenuManager::Instance()->menuList.WinMenu();
    ASSERT_GT(StepsUntil([&] { return win->State() == VantorTools::Menus::Menu::States::Shown; }, 240), 0);
    const Engine::Label* label = TapSwitchOn(*win);
    ASSERT_NE(label, nullptr);
    // One tap is checked all the way through: the manager's setting, the label, the stored
    // preference and the mute of the music channel.
    EXPECT_FALSE(Quarro::Sound::SoundManager::Instance()->IsEnableInSettings());
    EXPECT_EQ(label->Text(), "SOUND OFF");
    // The fallback of -1 tells a missing key apart from a stored 0, which means off.
    EXPECT_EQ(store.GetInt(Quarro::Sound::SoundManager::SOUND_PARAM, -1), 0);
    EXPECT_TRUE(runtime->Service<Engine::AudioService>().Channel(Quarro::Sound::Channels::Music).IsMuted());
    EXPECT_EQ(FramesOf(Quarro::Sound::Clips::Button), std::vector{runtime->FrameCount()})
        << "the click is heard in the frame the finger lifts";
    EXPECT_EQ(win->State(), VantorTools::Menus::Menu::States::Shown) << "the switch is not the next button";
}

TEST_F(GameSoundsTest, TheSwitchOnTheTutorialScreenDoesNotStartTheRun) {
    const Menus::ControlTutoMenu* tutorial = VantorTools::Menus::MenuManager::Instance()->menuList.ControlTutoMenu();
    // No touch has been made yet, so the tutorial is still waiting to start the run.
    ASSERT_GT(StepsUntil([&] { return tutorial->State() == VantorTools::Menus::Menu::States::Shown; }, 240), 0);
    const Engine::Label* label = TapSwitchOn(*tutorial);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "SOUND OFF");
    EXPECT_FALSE(player->IsMoving());
    // An ordinary touch away from the switch still starts the run, which shows that the tutorial
    // was left waiting and not blocked.
    Touch(0);
    EXPECT_TRUE(player->IsMoving());
}

TEST_F(GameSoundsTest, EachLevelPlaysTheMusicItsDataNames) {
    const auto* levels = VantorTools::LevelManager::LevelManager::Instance();
    const auto* first = levels->GetActiveLevelData<Quarro::LevelData>();
    ASSERT_NE(first, nullptr);
    const Quarro::Sound::SoundManager* sound = Quarro::Sound::SoundManager::Instance();
    // A level whose data names no music falls back to the default clip.
    const std::string expected = first->Music().empty() ? Quarro::Sound::Clips::DefaultMusic : first->Music();
    EXPECT_EQ(sound->CurrentMusic(), expected);
    const auto& played = runtime->Service<Engine::AudioService>().Played();
    // Finds the earliest play on the music channel, so the very first music started must already
    // be the level's own.
    const auto music = std::find_if(played.begin(), played.end(), [](const Engine::AudioPlay& play) {
        return play.channel == Quarro::Sound::Channels::Music;
    });
    ASSERT_NE(music, played.end());
    EXPECT_EQ(music->clip, expected);
    EXPECT_TRUE(music->loop);

    // After a win the next level's data chooses again.
    Touch(0);
    level->Win();
    const Menus::WinMenu* win = VantorTools::Menus::MenuManager::Instance()->menuList.WinMenu();
    ASSERT_GT(StepsUntil([&] { return win->NextButton()->IsActiveAndEnabled(); }, 600), 0);
    win->NextButton()->Click();
    // Compares addresses: the active data differs from the first level's as soon as the next level
    // takes over.
    ASSERT_GT(StepsUntil([&] { return levels->ActiveLevelData() != first; }, 300), 0);
    Steps(2);
    const auto* next = levels->GetActiveLevelData<Quarro::LevelData>();
    // Checked against the new level's data and not against the old clip, because two levels may
    // name the same music.
    EXPECT_EQ(sound->CurrentMusic(), next->Music().empty() ? Quarro::Sound::Clips::DefaultMusic : next->Music());
}

// The first level of the sequence whose scene holds `prefab`, as the fake level that loads it; 0 for none.
int FakeLevelWith(const std::string& prefab) {
    Engine::Runtime lookup;  // asked before the test's runtime starts
    Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
    const auto* sequence = Engine::AssetDatabase::Load<VantorTools::LevelManager::LevelSequence>("SceneLevelSequence");
    if (!sequence) return 0;
    const int count = static_cast<int>(sequence->GetSceneLevelsData().size());
    // The index counts from 0 and fake levels from 1, so a match at index 4 returns 5, leaving 0
    // free to mean none.
    for (int index = 0; index < count; ++index) {
        const auto* level = dynamic_cast<const Quarro::LevelData*>(sequence->GetLevel(index));
        if (!level) continue;
        // A scene file that cannot be opened leaves the text empty, and its level is passed over
        // like one without the prefab.
        std::ifstream scene(std::string(QUARRO_TEST_ASSETS) + "/scenes/" + level->SceneReference().sceneName +
                            ".scene.json");
        std::stringstream text;
        text << scene.rdbuf();
        // The quotes make it match a whole JSON string: "BossLine" is not found inside a longer
        // name.
        if (text.str().find("\"" + prefab + "\"") != std::string::npos) return index + 1;
    }
    return 0;
}

class BossSoundsTest : public GameSoundsTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which writes this number into the save.
        fakeLevel = FakeLevelWith("BossLine");
        ASSERT_GT(fakeLevel, 0) << "the sequence has a boss level";
        GameSoundsTest::SetUp();
    }
};

TEST_F(BossSoundsTest, EveryTapAtTheBossIsHeardInItsFrameRisingWithTheGauge) {
    Touch(0);
    // The boss line is found through its base class; the cast gives null if the level's first
    // finish line is of another kind.
    auto* boss = dynamic_cast<Quarro::BossLine*>(Engine::FindObjectsOfType<Quarro::FinishLine>().front());
    ASSERT_NE(boss, nullptr);
    PutRunnerBefore(boss->TriggerPosition(), 2.0f);
    // The arrival is awaited in stages: the line has its player, the runner has stopped, and the
    // finish screen is shown. Tapping starts after the last.
    ASSERT_GT(StepsUntil([&] { return boss->Player() != nullptr; }, 300), 0);
    ASSERT_GT(StepsUntil([&] { return !player->IsMoving(); }, 300), 0);
    Menus::FinishMenu* screen = VantorTools::Menus::MenuManager::Instance()->menuList.FinishMenu();
    ASSERT_GT(StepsUntil([&] { return screen->State() == VantorTools::Menus::Menu::States::Shown; }, 120), 0);

    std::vector<std::uint64_t> taps;
    // The frames in which the screen itself reports a tap are the reference for the sounds.
    screen->AddOnTapListener([&](bool) { taps.push_back(runtime->FrameCount()); });
    // Each tap takes 8 frames, one with the finger down and seven after the lift. The loop ends
    // once the level reports its outcome, or after 40 taps.
    for (int tap = 0; tap < 40 && outcomes.empty(); ++tap) {
        touches->Down(1, {540.0f, 960.0f});
        Steps(1);
        touches->Up(1);
        Steps(7);
    }
    ASSERT_FALSE(outcomes.empty()) << "the taps beat the boss";
    ASSERT_GT(taps.size(), 3u);
    // Comparing the whole lists catches a silent tap, an extra sound and a sound in a later frame
    // alike.
    EXPECT_EQ(FramesOf(BossTap), taps);

    std::vector<float> pitches;
    for (const Engine::AudioPlay& play : runtime->Service<Engine::AudioService>().Played()) {
        if (play.clip == BossTap) pitches.push_back(play.pitch);
    }
    // Only the last and first pitches are compared, so the steps between them may be equal.
    EXPECT_GT(pitches.back(), pitches.front());
    EXPECT_EQ(FramesOf(Quarro::Sound::Clips::Win).size(), 1u);
}

// One moment of a run, met on the first level that has what it takes: the runner is put down in front of it,
// and the moment's sound must be heard in the frame the moment comes.
struct Moment {
    const char* name;
    const char* prefab;  // what the level must hold
    const char* clip;
    // Puts the runner before it and says when the moment has come.
    std::function<std::function<bool()>(Quarro::Player&)> meet;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Moment's namespace.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

// The position of the first object found, which need not be the nearest; the origin when there is
// none.
template <typename T>
Engine::Vector3 FirstPosition() {
    const std::vector<T*> found = Engine::FindObjectsOfType<T>();
    return found.empty() ? Engine::Vector3(0.0f) : found.front()->GetTransform().Position();
}

// The same placement as the fixture's PutRunnerBefore, as a free function because the table's
// lambdas have no fixture to call.
void PutBefore(Quarro::Player& player, const Engine::Vector3& target, float distance) {
    player.GetTransform().SetPosition({target.x - distance, player.Position().y, target.z});
}

// Each meet places the runner at once and returns a condition that is polled after it, frame by
// frame.
const Moment kMoments[] = {
    {"jump", "JumpZone", Quarro::Sound::Clips::Jump,
     [](Quarro::Player& player) {
         PutBefore(player, FirstPosition<Quarro::JumpZone>(), 1.5f);
         return std::function<bool()>([&player] { return player.IsJumping(); });
     }},
    {"sneak", "SneakZone", Quarro::Sound::Clips::Sneak,
     [](Quarro::Player& player) {
         PutBefore(player, FirstPosition<Quarro::SneakZone>(), 1.5f);
         return std::function<bool()>([&player] { return player.IsSneaking(); });
     }},
    {"death", "DamageZone", Quarro::Sound::Clips::Death,
     [](Quarro::Player& player) {
         PutBefore(player, FirstPosition<Quarro::DamageZone>(), 1.5f);
         // Death comes as an event, not a state to poll, so a flag records it. It is shared
         // because the listener and the returned condition both outlive this lambda.
         auto dead = std::make_shared<bool>(false);
         player.AddOnDeathListener([dead] { *dead = true; });
         return std::function<bool()>([dead] { return *dead; });
     }},
    {"hit", "DamageZone", Quarro::Sound::Clips::Hit,
     [](Quarro::Player& player) {
         // Wearing something, the runner survives the spikes with a hit.
         for (Quarro::LootItem* item : Engine::FindObjectsOfType<Quarro::LootItem>()) {
             // This entry meets the same kind of zone as the death entry; the equipped item is
             // what turns the death into a hit.
             if (item->Lvl() > 0) {
                 Quarro::Inventory::Main()->Equip(*item, true);
                 break;
             }
         }
         PutBefore(player, FirstPosition<Quarro::DamageZone>(), 1.5f);
         auto hit = std::make_shared<bool>(false);
         player.AddOnDamageListener([hit] { *hit = true; });
         return std::function<bool()>([hit] { return *hit; });
     }},
    {"finish line", "FinishLine", Quarro::Sound::Clips::Finish,
     [](Quarro::Player& player) {
         Quarro::FinishLine* line = Engine::FindObjectsOfType<Quarro::FinishLine>().front();
         PutBefore(player, line->TriggerPosition(), 1.5f);
         return std::function<bool()>([line] { return line->Player() != nullptr; });
     }},
    {"wall", "WallsLine", Quarro::Sound::Clips::WallBreak,
     [](Quarro::Player& player) {
         // The line is looked up as a FinishLine here too. The entry differs from the one above in
         // the level chosen and the clip expected.
         Quarro::FinishLine* line = Engine::FindObjectsOfType<Quarro::FinishLine>().front();
         PutBefore(player, line->TriggerPosition(), 1.5f);
         return std::function<bool()>([line] { return line->Player() != nullptr; });
     }},
};

class RunMomentsTest : public GameSoundsTest, public ::testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        fakeLevel = FakeLevelWith(GetParam().prefab);
        ASSERT_GT(fakeLevel, 0) << "the sequence has a level with a " << GetParam().prefab;
        GameSoundsTest::SetUp();
    }
};

TEST_P(RunMomentsTest, IsHeardInTheFrameItComes) {
    Touch(0);
    // Called once the run has started, so the runner moves on into whatever it is put before.
    const std::function<bool()> come = GetParam().meet(*player);
    // An earlier play of the clip would make the exact comparison below meaningless.
    EXPECT_TRUE(FramesOf(GetParam().clip).empty());
    ASSERT_GT(StepsUntil(come, 240), 0);
    EXPECT_EQ(FramesOf(GetParam().clip), std::vector{runtime->FrameCount()});
}

INSTANTIATE_TEST_SUITE_P(GameSounds, RunMomentsTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& moment) {
                             std::string name;
                             for (const char c : std::string(moment.param.name)) {
                                 // GoogleTest allows no spaces in test names, so "finish line"
                                 // becomes "finishline".
                                 if (c != ' ') name += c;
                             }
                             return name;
                         });

}  // namespace

/*
 * Plays fights in the shipped first level and reads back the design events they record, checking
 * when a kill or damage string is sent and what it carries. The tests place an enemy or move the
 * player, start the run with a touch, and step frames until an enemy falls or the level reports an
 * outcome. Strings then picks the recorded ids by prefix. The frame limits keep a fight that never
 * happens from looping forever, so the check after such a loop decides whether the event took
 * place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Quarro/GameManager.h"
#include "Quarro/Level.h"
#include "Quarro/Enemy.h"
#include "Quarro/Inventory.h"
#include "Quarro/ItemDroper.h"
#include "Quarro/LootItem.h"
#include "Quarro/Player.h"
#include "engine/Core/Layers.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/TypeRegistry.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/TouchInput/TouchInputHandler.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/DataDirectory.h"
#include "ShippedLevelFixture.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace {

using Quarro::StandardSaveData;
using Testing::Status;

// The shipped main scene and its first level, with a game manager: the fights send their analytics strings.
using CombatAnalyticsTest = Testing::ShippedLevelFixture;

// Enemies of fixed level, standing in the player's lane.
Enemy& SpawnEnemy(const char* name, float x, int lvl, float z) {
    // The enemy is assembled by hand, not from the prefab, so its level is exactly the one given
    // and no loot adds to it. The scene owns the object; the caller gets a reference.
    auto& object = Engine::SceneObject::Create(name);
    object.SetLayer(Engine::Layers::NameToLayer("Enemy"));
    object.GetTransform().SetPosition({x, 0.5f, z});
    auto& collider = object.AddComponent<Engine::BoxCollider>();
    collider.SetSize({1.0f, 2.0f, 1.0f});
    collider.SetCenter({0.0f, 1.0f, 0.0f});
    object.AddComponent<Quarro::ItemDroper>();
    auto& inventory = object.AddComponent<Quarro::Inventory>();
    inventory.Configure(false, false, lvl);
    auto& enemy = object.AddComponent<Enemy>();
    std::string error;
    // The inventory is a reflected field, so it is set by name; a renamed field shows up here as a
    // failure with the registry's message.
    EXPECT_TRUE(
        Engine::TypeRegistry::Instance().SetField(enemy, "m_inventory", Engine::LiveReference(inventory), &error))
        << error;
    return enemy;
}

// A shipped weapon of the given level, worn by `inventory`.
void Arm(Quarro::Inventory& inventory, int lvl) {
    // The ASSERTs below leave this helper but not the test that called it, which is why callers
    // that depend on the level check it themselves or check the sent string.
    const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab("Item_Weapon");
    ASSERT_NE(prefab, nullptr);
    auto* item = Engine::Instantiate(*prefab)->GetComponent<Quarro::LootItem>();
    ASSERT_NE(item, nullptr);
    std::string error;
    // The level goes onto the item before it is equipped, so the wearer counts the item at that
    // level from the start.
    ASSERT_TRUE(Engine::TypeRegistry::Instance().SetField(*item, "m_lvl", Engine::Json(lvl), &error)) << error;
    inventory.Equip(*item, true);
}

// Returns the ids in the order they were recorded. The prefixes passed in end with a colon, so an
// event whose name merely begins the same way does not match.
std::vector<std::string> Strings(const Engine::AnalyticsService& analytics, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& event : analytics.Events()) {
        if (event.kind == Engine::AnalyticsEvent::Kind::Design && event.id.starts_with(prefix))
            found.push_back(event.id);
    }
    return found;
}

TEST_F(CombatAnalyticsTest, TheKillStringGoesOutOnceWhenTheAttackStarts) {
    // Level 0 against a level 0 player: a tie goes to the player, so the enemy falls and no damage
    // string may appear.
    Enemy& enemy = SpawnEnemy("Enemy_Zero", player->Position().x + 6.0f, 0, player->Position().z);
    Touch(0);
    for (int frame = 0; frame < 90 && enemy.IsAlive(); ++frame) Steps(1);
    EXPECT_FALSE(enemy.IsAlive());
    // The fight is over, but a string sent a second time by the attack or the body would still
    // turn up in these frames.
    Steps(90);
    const std::vector<std::string> kills = Strings(analytics, "custom_enemy_kill:");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_NE(kills[0].find("Enemy_Zero"), std::string::npos) << kills[0];
    EXPECT_TRUE(Strings(analytics, "custom_player_damage:").empty());
}

// The detection sphere reaches further ahead than the look-ahead box, so an armed enemy can fall (and drop its
// weapon) before an attack was started on it: the string still carries the level it had when it was beaten.
TEST_F(CombatAnalyticsTest, TheKillStringCarriesTheLevelTheEnemyHadBeforeItFell) {
    // The player gets 3 and the enemy 2, so the two levels cannot be mistaken for each other in
    // the string.
    Arm(*player->Owner().GetComponent<Quarro::Inventory>(), 3);
    const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab("Enemy");
    ASSERT_NE(prefab, nullptr);
    Engine::SceneObject* armed = Engine::Instantiate(*prefab);
    armed->SetName("Enemy_Armed");
    armed->GetTransform().SetPosition(player->Position() + Engine::Vector3(6.0f, 0.0f, 0.0f));
    Enemy& enemy = *armed->GetComponent<Enemy>();
    Steps(1);
    Arm(*armed->GetComponent<Quarro::Inventory>(), 2);
    ASSERT_EQ(enemy.Lvl(), 2);
    // Drops what was recorded during the setup, so the search below starts with the fight.
    analytics.Clear();
    Touch(0);
    for (int frame = 0; frame < 90 && enemy.IsAlive(); ++frame) Steps(1);
    ASSERT_FALSE(enemy.IsAlive());
    Steps(90);
    std::vector<std::string> kills = Strings(analytics, "custom_enemy_kill:");
    // The level has enemies of its own, and the player may beat some of them in these frames;
    // their strings are not part of this check.
    std::erase_if(kills, [](const std::string& kill) { return kill.find("Enemy_Armed:") == std::string::npos; });
    ASSERT_EQ(kills.size(), 1u);
    // ...:Enemy_Armed:P.z.<enemy level>.<player level>.T
    const std::string tail = kills[0].substr(kills[0].find("Enemy_Armed:"));
    std::vector<std::string> pieces;
    // Splits the part after the colon at its dots. "Enemy_Armed:12.0.2.3.8" gives 12, 0, 2, 3 and
    // 8; the last piece finds no further dot, which turns the position into npos and ends the
    // loop.
    for (std::size_t at = tail.find(':') + 1, dot; at != std::string::npos;
         at = dot == std::string::npos ? dot : dot + 1) {
        dot = tail.find('.', at);
        pieces.push_back(tail.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
    }
    // A number written with a decimal fraction would add a piece and shift the levels, so the
    // count is checked before they are read by index.
    ASSERT_EQ(pieces.size(), 5u) << kills[0];
    EXPECT_EQ(pieces[2], "2") << kills[0];
    EXPECT_EQ(pieces[3], "3") << kills[0];
}

TEST_F(CombatAnalyticsTest, DamageAtLevelZeroKillsWithoutAString) {
    // Level 9 against level 0. With no level to lose, the first hit ends the run, and it ends it
    // without a damage string.
    SpawnEnemy("Enemy_Strong", player->Position().x + 6.0f, 9, player->Position().z);
    Touch(0);
    for (int frame = 0; frame < 90 && outcomes.empty(); ++frame) Steps(1);
    ASSERT_EQ(outcomes.size(), 1u) << "level 0 meets a stronger enemy: death";
    EXPECT_EQ(outcomes[0].Status(), Status::LOST);
    EXPECT_TRUE(Strings(analytics, "custom_player_damage:").empty());
}

TEST_F(CombatAnalyticsTest, DamageAboveLevelZeroSendsItsString) {
    Touch(0);
    // Raises the level without any item, just so that the hit below is survived and takes the path
    // that sends a string.
    player->UpdateLvl(2, false);
    player->Damage(player->Position(), "Spikes", {3.0f, 0.5f, 1.0f});
    // No frame is stepped in between: the string is recorded during the Damage call itself.
    const std::vector<std::string> damages = Strings(analytics, "custom_player_damage:");
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_NE(damages[0].find("Spikes"), std::string::npos) << damages[0];
}

// The shipped first level's spikes lie in its right lane, behind the armour there.
TEST_F(CombatAnalyticsTest, RunningTheFirstLevelsRightLaneSendsTheSpikesDamageString) {
    Touch(0);
    // At most 40 seconds of 60 frames, which is the time allowed for the whole level.
    for (int frame = 0; frame < 60 * 40 && outcomes.empty(); ++frame) {
        Engine::Vector3 at = player->Position();
        // Slides sideways by at most 0.12 a frame and stops at -4.5; from the middle of the course
        // that takes 38 frames. The forward run is left to the player.
        at.z = std::max(at.z - 0.12f, -4.5f);
        player->GetTransform().SetPosition(at);
        Steps(1);
    }
    ASSERT_EQ(outcomes.size(), 1u);
    // The armour picked up in the lane pays for the spikes, so the hit costs the armour and the
    // run is still won.
    EXPECT_EQ(outcomes[0].Status(), Status::WON);
    const std::vector<std::string> damages = Strings(analytics, "custom_player_damage:");
    ASSERT_EQ(damages.size(), 1u);
    // The zone's lane, then the level left after losing the armour (a helmet of 1).
    EXPECT_TRUE(damages[0].starts_with("custom_player_damage:Round_0001:Level_1:Spikes.")) << damages[0];
    EXPECT_NE(damages[0].find(".-4.1."), std::string::npos) << damages[0];
}

}  // namespace

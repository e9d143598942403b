/*
 * Covers encounters between the running player and enemies: who wins by level, what a hit costs,
 * and how strikes, shots and deaths behave. The fixture builds a small walkable course, a player
 * and enemies in code, so distances and levels are exact and the tests can reason in units and
 * frames. The player's level is the sum of the worn items, and it changes through the inventory's
 * event, which the player and the enemies' markers follow. Time advances only through Steps, at 60
 * frames a second, and a listener or state is checked after the frames that should have caused it.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <vector>

#include "LootFixture.h"
#include "Quarro/Enemy.h"
#include "Quarro/EnemyModelController.h"
#include "Quarro/EnemyProjectile.h"
#include "Quarro/EnemyShooter.h"
#include "Quarro/Player.h"
#include "Quarro/PlayerModelController.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Services/Haptics.h"

namespace {

using Quarro::Player;
using Type = Quarro::Inventory::ELootType;

// The layer's index; the player's mask needs the bit instead, 1 << 9 = 512.
constexpr int EnemyLayer = 9;

// A walkable course 40 long along +x, the player built as its prefab is (root with inventory, dropper,
// trigger and rigidbody; a visual model with the model as first child), and enemies of fixed level.
class CombatTest : public Testing::LootFixture {
protected:
    void SetUp() override {
        LootFixture::SetUp();
        auto& course = Ground(-5.0f, 40.0f, -6.0f, 6.0f);
        // Built before the player exists, since the height at which everything is placed is
        // sampled from this mesh in the next line.
        ASSERT_TRUE(course.AddComponent<Engine::NavMeshSurface>().BuildNavMesh());
        groundY = Engine::NavMesh::SamplePosition({5.0f, 0.0f, 0.0f}, 1.0f)->position.y;

        // The player, its model and its label are created and wired inside one batch, so the
        // references are complete by the time the batch ends and the first frame runs.
        runtime->BeginBatch();
        auto& root = Engine::SceneObject::Create("Player");
        root.SetTag("Player");
        root.GetTransform().SetPosition({0.0f, groundY, 0.0f});
        // The course runs along +x, so "ahead" of the player means a larger x in all the tests
        // here.
        root.GetTransform().SetForward({1.0f, 0.0f, 0.0f});
        root.AddComponent<Engine::Rigidbody>();
        inventory = &InventoryOn(root, true, true);
        player = &root.AddComponent<Player>();
        auto& visualObject = Engine::SceneObject::Create("Visual", &root.GetTransform());
        visual = &visualObject.AddComponent<Quarro::PlayerModelController>();
        model = &Engine::SceneObject::Create("Model", &visualObject.GetTransform()).GetTransform();
        Wire(*player, "m_visual", *visual);
        Wire(*player, "m_inventory", *inventory);
        label = &Engine::SceneObject::Create("Lvl", &root.GetTransform()).AddComponent<Engine::Label>();
        // The text is a template: the player fills in {0}, and a later test reads "Lvl 1" from
        // this label.
        label->SetText("Lvl {0}");
        Wire(*player, "m_lvlText", *label);
        std::string error;
        ASSERT_TRUE(
            Engine::TypeRegistry::Instance().SetField(*player, "m_enemyLayer", Engine::Json(1u << EnemyLayer), &error));
        runtime->EndBatch();
        player->SetSpeeds(6.0f, 260.0f);
        Steps(1);
    }

    // Opens a batch of its own. Some tests call it inside an outer batch, and so rely on batches
    // nesting, to add markers or effects before the enemy is complete.
    Enemy& SpawnEnemy(float x, int lvl, float z = 0.0f) {
        runtime->BeginBatch();
        auto& object = Engine::SceneObject::Create("Enemy_" + std::to_string(lvl));
        object.SetLayer(EnemyLayer);
        object.GetTransform().SetPosition({x, groundY, z});
        // Faces back along the course, toward the player, because an enemy strikes at what stands
        // in front of it.
        object.GetTransform().SetForward({-1.0f, 0.0f, 0.0f});
        Quarro::Inventory& enemyInventory = InventoryOn(object, false, false, lvl);
        // A body standing on the ground, 2 high.
        auto* body = object.GetComponent<Engine::BoxCollider>();
        // The collider that came with the inventory is turned from a pickup trigger into a solid
        // body, which the shots must be able to hit.
        body->SetTrigger(false);
        body->SetSize({1.0f, 2.0f, 1.0f});
        body->SetCenter({0.0f, 1.0f, 0.0f});
        Enemy& enemy = object.AddComponent<Enemy>();
        auto& enemyVisual =
            Engine::SceneObject::Create("Model", &object.GetTransform()).AddComponent<Quarro::EnemyModelController>();
        Wire(enemy, "m_visual", enemyVisual);
        Wire(enemy, "m_inventory", enemyInventory);
        runtime->EndBatch();
        return enemy;
    }
    // An enemy that shoots the shipped projectile. With a muzzle its shots leave just in front of it, clear of
    // the ground at the height of this fixture's player; without one they start 1 up, inside its own body.
    Quarro::EnemyShooter& MakeShooter(Enemy& enemy, float interval, bool withMuzzle) {
        // The shipped projectile is loaded by name, so the asset root has to be set first; the
        // fixture's SetUp does not do it.
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        Engine::Prefab* shot = Engine::AssetDatabase::LoadPrefab("EnemyProjectile");
        EXPECT_NE(shot, nullptr);
        runtime->BeginBatch();
        auto& shooter = enemy.Owner().AddComponent<Quarro::EnemyShooter>();
        shooter.SetProjectile(shot);
        // The first two numbers are the far and near limits of the firing range: a runner between
        // 3 and 20 in front of the shooter is shot at.
        shooter.SetTuning(20.0f, 3.0f, interval, 10.0f);
        if (withMuzzle) {
            auto& muzzle = Engine::SceneObject::Create("Muzzle", &enemy.GetTransform());
            // Local z points ahead of the enemy. At 1 the muzzle is clear of the body, which
            // reaches 0.5 forward.
            muzzle.GetTransform().SetLocalPosition({0.0f, 0.4f, 1.0f});
            Wire(shooter, "m_muzzle", muzzle.GetTransform());
        }
        runtime->EndBatch();
        return shooter;
    }
    // Shots are found as children of the enemy that fired them. Those that have been destroyed no
    // longer count, so the number can go down as well as up.
    static std::vector<Quarro::EnemyProjectile*> ShotsOf(const Enemy& enemy) {
        return enemy.Owner().GetComponentsInChildren<Quarro::EnemyProjectile>();
    }
    // Equips through the event, as a pickup does, so the player applies the level.
    void Wear(Type type, int lvl) { inventory->Equip(*Item("Item" + std::to_string(lvl), type, lvl).item, true); }
    // Counts the plays of one preset since the record was last cleared.
    int Plays(Engine::HapticPreset preset) const {
        int count = 0;
        for (const auto& play : Engine::Haptics::Played()) count += play.preset == preset ? 1 : 0;
        return count;
    }

    float groundY = 0.0f;
    Player* player = nullptr;
    Quarro::Inventory* inventory = nullptr;
    Quarro::PlayerModelController* visual = nullptr;
    // The mesh under the visual, kept apart from it because only the visual's own scale affects
    // the detection radius.
    Engine::Transform* model = nullptr;
    Engine::Label* label = nullptr;
};

TEST_F(CombatTest, AnEqualLevelPlayerAttacksAheadAndBeatsTheEnemy) {
    Wear(Type::Armor, 1);
    Wear(Type::Weapon, 2);
    // Armour 1 and weapon 2 add up to 3, equal to the enemy below: a tie is a win for the player.
    ASSERT_EQ(player->Lvl(), 3);
    Enemy& enemy = SpawnEnemy(8.0f, 3);
    player->SetIsMoving(true);
    // Equipping may have played haptics of its own, and the count at the end must cover the fight
    // alone.
    Engine::Haptics::ClearRecord();
    // With the default tuning the detection sphere (2 ahead) meets the enemy before the look-ahead box
    // (1 ahead) does, so the attack plays on reaching the body; it must start once only.
    int attacks = 0;
    bool wasAttacking = false;
    for (int frame = 0; frame < 180; ++frame) {
        Steps(1);
        // Counts the changes from idle to attacking, not the frames spent attacking, so one long
        // attack counts once and a restarted one twice.
        if (player->IsAttacking() && !wasAttacking) ++attacks;
        wasAttacking = player->IsAttacking();
        // One second in, the player has reached the enemy; checking in the middle of the run shows
        // that the enemy fell on contact and not at some later moment.
        if (frame == 60) {
            EXPECT_FALSE(enemy.IsAlive()) << "beaten on entering the detection radius";
        }
    }
    EXPECT_EQ(attacks, 1);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(player->CurrentEnemy(), &enemy);
    EXPECT_EQ(Plays(Engine::HapticPreset::MediumImpact), 1) << "one kill reaction, though the body stays in reach";
    EXPECT_EQ(inventory->CurrentLvl(), 3) << "the winner loses nothing";
    EXPECT_FALSE(player->IsDamaging());
    EXPECT_FALSE(player->IsAttacking()) << "the attack ends after its duration";
}

TEST_F(CombatTest, AWeakerPlayerTakesDamageLosesItsFirstItemAndIgnoresDamageForTwoSeconds) {
    // The weapon is put on first and yet the armour is lost first, so the order of loss follows
    // the item type and not the order of equipping.
    Wear(Type::Weapon, 1);
    Wear(Type::Armor, 1);
    ASSERT_EQ(player->Lvl(), 2);
    int damages = 0;
    int downs = 0;
    player->AddOnDamageListener([&damages] { ++damages; });
    player->AddOnLevelDownListener([&downs] { ++downs; });
    Enemy& enemy = SpawnEnemy(6.0f, 3);
    player->SetIsMoving(true);
    // Ends on the frame of the hit, so the grace period counted below starts here.
    for (int frame = 0; frame < 90 && !player->IsDamaging(); ++frame) {
        Steps(1);
        ASSERT_FALSE(player->IsAttacking()) << "no attack against a stronger enemy";
    }
    ASSERT_TRUE(player->IsDamaging());
    EXPECT_TRUE(enemy.IsAlive());
    EXPECT_EQ(inventory->EquipedItem(Type::Armor), nullptr) << "the armour goes first";
    // One hit takes one item: level 2 drops to 1 although the enemy is 3.
    ASSERT_NE(inventory->EquipedItem(Type::Weapon), nullptr);
    EXPECT_EQ(player->CurrentLvl(), 1);
    EXPECT_EQ(label->Text(), "Lvl 1");
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(downs, 1);

    // A direct hit from another source is ignored as well, so the grace period covers all damage
    // and not just that of the same enemy.
    player->Damage(player->Position(), "Zone", player->Position());
    EXPECT_EQ(player->CurrentLvl(), 1) << "grace period";
    Steps(100);  // 1.67 s: still within the grace period, and the player ran through the enemy
    EXPECT_EQ(damages, 1);
    EXPECT_TRUE(player->IsDamaging());
    EXPECT_TRUE(player->IsMoving());
    // 125 frames since the hit, about 2.08 s, which is just past the two seconds.
    Steps(25);
    EXPECT_FALSE(player->IsDamaging());
    // Now a hit counts again and takes the weapon, the last item, which leaves level 0.
    player->Damage(player->Position(), "Zone", player->Position());
    EXPECT_EQ(damages, 2);
    EXPECT_EQ(player->CurrentLvl(), 0);
}

TEST_F(CombatTest, DamageAtLevelZeroKillsAtOnceWithoutLosingAnything) {
    int deaths = 0;
    int damages = 0;
    player->AddOnDeathListener([&deaths] { ++deaths; });
    player->AddOnDamageListener([&damages] { ++damages; });
    // Nothing is worn, so there is nothing to pay with: the hit reports a death in place of damage
    // and starts no grace period.
    player->Damage(player->Position(), "Zone", player->Position());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(damages, 0);
    EXPECT_FALSE(player->IsDamaging());
}

TEST_F(CombatTest, JumpingOrSneakingPlayersPassEnemiesWithoutEncounter) {
    // Half a unit ahead, well within the detection radius of 2, so distance cannot be the reason
    // that no enemy is found.
    SpawnEnemy(0.5f, 5);
    player->SetIsMoving(true);
    player->Sneak(true, nullptr);
    EXPECT_TRUE(player->FindEnemies().empty());
    // Sneaking is ended before the jump, so each of the two states has to hide the player from
    // enemies by itself.
    player->Sneak(false, nullptr);
    player->Jump(player->Position());
    EXPECT_TRUE(player->FindEnemies().empty());
    int deaths = 0;
    player->AddOnDeathListener([&deaths] { ++deaths; });
    // Runs the encounter check directly. At level 0 against level 5, an encounter would be a
    // death.
    player->CheckEnemy();
    EXPECT_EQ(deaths, 0);
    player->SetIsMoving(false);
    EXPECT_TRUE(player->FindEnemies().empty()) << "nor does a stopped one";
}

TEST_F(CombatTest, TheDetectionRadiusGrowsWithTheModel) {
    SpawnEnemy(3.0f, 1);
    player->SetIsMoving(true);
    EXPECT_TRUE(player->FindEnemies().empty()) << "3 away, radius 2";
    // Scales the inner mesh alone; the radius must not react, or an animated or swapped mesh would
    // change who gets detected.
    model->SetLocalScale(Engine::Vector3(2.0f));
    EXPECT_TRUE(player->FindEnemies().empty()) << "the mesh under the visual model is not what grows";
    // Pairs of a level and the scale reached at it: 1 from level 0, 2 from level 4. The level set
    // below selects 2, which makes the radius 2 * 2 = 4 and brings the enemy at 3 within reach.
    player->SetGrows({{0, 1.0f}, {4, 2.0f}}, false);
    player->UpdateLvl(4, false);
    EXPECT_FLOAT_EQ(visual->GetTransform().LocalScale().x, 2.0f) << "a level up grows the visual model itself";
    EXPECT_EQ(player->FindEnemies().size(), 1u) << "radius 4 at scale 2";
}

TEST_F(CombatTest, EnemiesShowDangerAndTheDeathHintFollowingThePlayersLevel) {
    // The outer batch keeps the enemy from starting before its markers are set.
    runtime->BeginBatch();
    Enemy& enemy = SpawnEnemy(20.0f, 2);
    auto& weaker = Engine::SceneObject::Create("Weaker", &enemy.GetTransform());
    auto& stronger = Engine::SceneObject::Create("Stronger", &enemy.GetTransform());
    auto& deathFeedback = Engine::SceneObject::Create("DeathFeedback", &enemy.GetTransform());
    enemy.SetMarkers(&weaker, &stronger, &deathFeedback);
    runtime->EndBatch();
    Steps(1);
    EXPECT_TRUE(stronger.ActiveSelf());
    EXPECT_FALSE(weaker.ActiveSelf());
    EXPECT_TRUE(deathFeedback.ActiveSelf()) << "level 0 dies at the first hit";

    // Level 1 against 2: the enemy is still the stronger one, but the player now has an item to
    // lose, so the death hint goes while the danger marker stays.
    Wear(Type::Helmet, 1);
    EXPECT_FALSE(deathFeedback.ActiveSelf());
    EXPECT_TRUE(stronger.ActiveSelf());
    Wear(Type::Weapon, 1);
    EXPECT_TRUE(weaker.ActiveSelf()) << "a tie goes to the player";
    EXPECT_FALSE(stronger.ActiveSelf());

    enemy.Die();
    // Back to level 0, a living enemy would switch to the danger marker and show the death hint
    // again; the markers staying as they are proves that the dead one no longer listens.
    inventory->RemoveAllItems();
    EXPECT_TRUE(weaker.ActiveSelf()) << "a dead enemy stops reacting";
    EXPECT_FALSE(deathFeedback.ActiveSelf());
}

TEST_F(CombatTest, AnEnemyStrikesAWeakerPlayerOnceAndDropsItsItemsOnDeath) {
    // One unit ahead and facing the player, so the player is in its strike box from the first
    // frame, even without running.
    Enemy& enemy = SpawnEnemy(1.0f, 2);
    Steps(1);
    EXPECT_TRUE(enemy.IsAttacking()) << "the player stands in the box ahead of it";
    // The strike has already happened in the frame above, so asking for another is refused.
    EXPECT_FALSE(enemy.Attack()) << "at most once";

    Enemy& beaten = SpawnEnemy(1.0f, 2, 0.2f);
    // Killed before its first frame, from nearly the same place where the other enemy did strike.
    beaten.Die();
    Steps(1);
    EXPECT_FALSE(beaten.IsAttacking()) << "a beaten enemy strikes no more";

    runtime->BeginBatch();
    // Built without SpawnEnemy because this enemy's level must come from what it wears and not
    // from a fixed number.
    auto& armed = Engine::SceneObject::Create("Armed");
    armed.GetTransform().SetPosition({10.0f, groundY, 4.0f});
    Quarro::Inventory& armedInventory = InventoryOn(armed, false, true);
    Enemy& armedEnemy = armed.AddComponent<Enemy>();
    Wire(armedEnemy, "m_inventory", armedInventory);
    runtime->EndBatch();
    Steps(1);
    auto sword = Item("Sword", Type::Weapon, 4);
    armedInventory.Equip(*sword.item, false);
    ASSERT_EQ(armedEnemy.Lvl(), 4);
    armedEnemy.Die();
    // The level falls to 0 because the sword is gone: it was the whole of the enemy's level and is
    // now detached from it.
    EXPECT_EQ(armedEnemy.Lvl(), 0);
    EXPECT_EQ(sword.item->GetTransform().Parent(), nullptr);
    // Gives the thrown sword about a second to land. It starts from the enemy at x = 10 and must
    // travel more than 14 along the course.
    Steps(65);
    EXPECT_GT(sword.item->GetTransform().Position().x, 24.0f) << "thrown ahead onto the course";
    EXPECT_FALSE(armed.IsDestroyPending()) << "the body stays";
}

TEST_F(CombatTest, AProjectileDamagesThePlayerItTouches) {
    Wear(Type::Armor, 2);
    int damages = 0;
    player->AddOnDamageListener([&damages] { ++damages; });
    // Stands far away and merely serves as the owner of the shot, which is placed by hand near the
    // player.
    Enemy& enemy = SpawnEnemy(30.0f, 9);
    auto& shot = Engine::SceneObject::Create("Shot");
    // Four units in front of a player who stands still, flying at him, so the contact is the
    // projectile's doing and not the runner's.
    shot.GetTransform().SetPosition({4.0f, groundY, 0.0f});
    shot.GetTransform().SetForward({-1.0f, 0.0f, 0.0f});
    auto& collider = shot.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(0.25f);
    collider.SetTrigger(true);
    auto& projectile = shot.AddComponent<Quarro::EnemyProjectile>();
    projectile.SetFiringEnemy(&enemy);
    for (int frame = 0; frame < 60 && damages == 0; ++frame) Steps(1);
    EXPECT_EQ(damages, 1);
    // The only item was the armour of 2, so losing it brings the level to 0 at once; the player
    // survives because he had it when the hit came.
    EXPECT_EQ(player->CurrentLvl(), 0);
}

TEST_F(CombatTest, AShooterFiresOnlyAtARunnerComingItsWayWithinRange) {
    Enemy& enemy = SpawnEnemy(30.0f, 9);
    Quarro::EnemyShooter& shooter = MakeShooter(enemy, 1.0f, true);
    Steps(1);
    // With the shooter at 30, the firing window runs from x = 10 to x = 27. 5 is 25 away and too
    // far, 12 and 26.5 lie inside, 27.5 is 2.5 away and too close, and 31 is already past. The
    // last row repeats 12 with a standing player, who is not a target.
    struct Case {
        float x;
        bool moving;
        bool inRange;
    };
    // The shooter stands at 30 with a range of 20 that ends 3 in front of it.
    for (const Case& c : {Case{5.0f, true, false}, Case{12.0f, true, true}, Case{26.5f, true, true},
                          Case{27.5f, true, false}, Case{31.0f, true, false}, Case{12.0f, false, false}}) {
        player->GetTransform().SetPosition({c.x, groundY, 0.0f});
        player->SetIsMoving(c.moving);
        EXPECT_EQ(shooter.InRange(*player), c.inRange) << "x = " << c.x << (c.moving ? "" : ", standing");
    }
    player->GetTransform().SetPosition({0.0f, groundY, 0.0f});
    player->SetIsMoving(false);
    // As long as the firing interval of one second, so a shooter that ignored the conditions would
    // have had time to fire.
    Steps(60);
    EXPECT_TRUE(ShotsOf(enemy).empty()) << "nobody to shoot at before the run starts";
}

TEST_F(CombatTest, AShotAimedAtTheRunnerCostsItOneItemAndTheBeatenShooterStopsFiring) {
    Wear(Type::Armor, 2);
    Wear(Type::Helmet, 1);
    int damages = 0;
    player->AddOnDamageListener([&damages] { ++damages; });
    // Runner and shooter are on opposite sides of the course, 4 apart in z, so that a shot fired
    // straight ahead would be told from an aimed one.
    player->GetTransform().SetPosition({4.0f, groundY, 2.0f});
    Enemy& enemy = SpawnEnemy(30.0f, 9, -2.0f);
    MakeShooter(enemy, 0.5f, true);
    Steps(1);
    player->SetIsMoving(true);
    // Stops on the frame of the first shot, which makes the distance measured below the distance
    // at which it was fired.
    for (int frame = 0; frame < 120 && ShotsOf(enemy).empty(); ++frame) Steps(1);
    std::vector<Quarro::EnemyProjectile*> shots = ShotsOf(enemy);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(enemy.Position().x - player->Position().x, 20.0f, 0.5f) << "it fires as soon as the runner is in range";
    EXPECT_EQ(shots[0]->FiringEnemy(), &enemy);
    const Engine::Vector3 heading = shots[0]->GetTransform().Forward();
    EXPECT_NEAR(heading.y, 0.0f, 1e-4f) << "flat along the course";
    // 4 sideways over about 20 ahead gives a z part of about 0.2 in the unit heading; a shot along
    // -x would have 0.
    EXPECT_GT(heading.z, 0.1f) << "toward the runner's side of the course";
    for (int frame = 0; frame < 90 && damages == 0; ++frame) Steps(1);
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(inventory->EquipedItem(Type::Armor), nullptr) << "the armour goes first";
    EXPECT_EQ(player->CurrentLvl(), 1);
    // Half a second is another firing interval, and it lies well inside the two seconds of grace
    // after the hit.
    Steps(30);
    EXPECT_EQ(damages, 1) << "later hits fall in the grace period";

    enemy.Die();
    Steps(2);
    const std::size_t afterDeath = ShotsOf(enemy).size();
    Steps(60);
    // Less or equal, because shots still in the air may end and disappear in this second while no
    // new ones may be added.
    EXPECT_LE(ShotsOf(enemy).size(), afterDeath) << "a beaten shooter fires no more";
}

TEST_F(CombatTest, AShotFliesThroughLootAndItsShooterAndExplodesOnTheFirstBodyInItsWay) {
    // Placed at z = 4, away from the player at z = 0, so the shot's path holds just the loot and
    // the blocker.
    Enemy& shooterEnemy = SpawnEnemy(30.0f, 9, 4.0f);
    // The long interval keeps the shooter from firing by itself, leaving the shots made by Fire.
    // Without a muzzle a shot begins inside the shooter's own body, which it must not explode on.
    Quarro::EnemyShooter& shooter = MakeShooter(shooterEnemy, 100.0f, false);
    Enemy& blocker = SpawnEnemy(20.0f, 1, 4.0f);
    auto loot = Item("Loot", Type::Weapon, 3, {25.0f, groundY, 4.0f});
    int damages = 0;
    player->AddOnDamageListener([&damages] { ++damages; });
    Steps(1);
    // The target is 1 up, the same height the shot starts from, so it flies level through the loot
    // at 25 toward the blocker at 20.
    Quarro::EnemyProjectile* shot = shooter.Fire(shooterEnemy.Position() + Engine::Vector3(-10.0f, 1.0f, 0.0f));
    ASSERT_NE(shot, nullptr);
    auto& graphic = Engine::SceneObject::Create("Graphic", &shot->GetTransform());
    auto& burst = Engine::SceneObject::Create("Burst", &shot->GetTransform()).AddComponent<Engine::ParticleSystem>();
    shot->SetExplosion(&graphic, &burst);
    // Turns false once the projectile is destroyed; the raw pointer must not be used after that
    // point.
    const Engine::Ref<Quarro::EnemyProjectile> alive(shot);
    for (int frame = 0; frame < 120 && !shot->HasExploded(); ++frame) Steps(1);
    ASSERT_TRUE(shot->HasExploded());
    // The blocker's body is 1 deep, so its near side is at 20.5.
    EXPECT_NEAR(shot->GetTransform().Position().x, 20.5f, 0.8f)
        << "stopped at the blocker, not at its shooter or the loot";
    EXPECT_TRUE(blocker.IsAlive());
    EXPECT_TRUE(loot.graphic->ActiveSelf()) << "the loot is neither taken nor touched";
    EXPECT_EQ(damages, 0);
    EXPECT_FALSE(graphic.ActiveSelf());
    EXPECT_TRUE(burst.IsAlive());
    // An exploded shot has to stay where it hit while the burst plays, and is removed afterwards:
    // still there after 20 frames, gone after 60.
    const float stoppedAt = shot->GetTransform().Position().x;
    Steps(20);
    EXPECT_FLOAT_EQ(shot->GetTransform().Position().x, stoppedAt);
    Steps(40);
    EXPECT_FALSE(alive) << "gone once its explosion has played";

    // Aimed across the course at nothing, so the end of its lifetime is the one thing left to stop
    // it.
    Quarro::EnemyProjectile* stray = shooter.Fire(shooterEnemy.Position() + Engine::Vector3(0.0f, 1.0f, 10.0f));
    ASSERT_NE(stray, nullptr);
    Steps(60 * 4 + 5);
    EXPECT_TRUE(stray->HasExploded()) << "a shot that meets nothing fizzles out at the end of its life";
}

TEST_F(CombatTest, StrikesAndDeathsBurstTheirEffectsAndABeatenEnemyShowsNoLevelOrHint) {
    // Effects and display are wired within the enemy's batch because it strikes in its very first
    // frame, when they must already be in place.
    runtime->BeginBatch();
    Enemy& enemy = SpawnEnemy(1.0f, 2);
    auto& strike = Engine::SceneObject::Create("Strike", &enemy.GetTransform()).AddComponent<Engine::ParticleSystem>();
    auto& death = Engine::SceneObject::Create("Death", &enemy.GetTransform()).AddComponent<Engine::ParticleSystem>();
    enemy.Owner().GetComponentInChildren<Quarro::EnemyModelController>()->SetEffects(&strike, &death);
    auto& display = Engine::SceneObject::Create("Display", &enemy.GetTransform());
    // A child of the display. The checks read ActiveSelf, the object's own switch, so the hint has
    // to be turned off itself and not merely be hidden along with its parent.
    auto& ftue = Engine::SceneObject::Create("Ftue", &display.GetTransform());
    Wire(enemy, "m_lvlDisplay", display.GetTransform());
    Wire(enemy, "m_ftue", ftue);
    std::string error;
    ASSERT_TRUE(Engine::TypeRegistry::Instance().SetField(enemy, "m_drawFtue", Engine::Json(true), &error)) << error;
    runtime->EndBatch();
    Steps(1);
    ASSERT_TRUE(enemy.IsAttacking()) << "the weaker player stands right in front of it";
    EXPECT_TRUE(strike.IsAlive());
    // The two effects are told apart: a strike must not set off the death burst.
    EXPECT_FALSE(death.IsAlive());
    EXPECT_TRUE(display.ActiveSelf());
    EXPECT_TRUE(ftue.ActiveSelf());

    enemy.Die();
    // Checked without stepping a frame, so the burst, the level display and the hint all change
    // within Die itself.
    EXPECT_TRUE(death.IsAlive());
    EXPECT_FALSE(display.ActiveSelf());
    EXPECT_FALSE(ftue.ActiveSelf());
}

}  // namespace

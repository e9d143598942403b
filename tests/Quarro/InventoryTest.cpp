/*
 * Checks how an inventory wears one item of each kind, how it throws items away, and how loose
 * items label themselves against what is worn. The fixture lays the ground and gives a player the
 * main inventory, whose events are kept as text so that their order can be compared. A replaced
 * item is thrown behind and a lost one ahead onto a grid of drop points; in both cases it can be
 * picked up again only after the throw, which the tests wait out with 65 steps. The main inventory
 * and the display scale are static, so they are shared by all the items in a test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LootFixture.h"
#include "Quarro/DisplayLvl.h"
#include "engine/UI/Image.h"
#include "engine/Core/Random.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Registration.h"

namespace {

using Quarro::Inventory;
using Quarro::LootItem;
using Type = Quarro::Inventory::ELootType;

// Stands in for the world-space level display: records the colour asked for.
class InventoryTest : public Testing::LootFixture {
protected:
    // A level display with one badge, green when good and red when dangerous.
    Quarro::DisplayLvl& BadgedDisplay(Engine::Image*& badge) {
        // The badge is passed back through the reference, so that a test can read the colour it
        // was given.
        auto& displayObject = Engine::SceneObject::Create("Display");
        badge = &Engine::SceneObject::Create("Badge", &displayObject.GetTransform()).AddComponent<Engine::Image>();
        auto& display = displayObject.AddComponent<Quarro::DisplayLvl>();
        display.goodColor = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        display.dangerColor = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        std::string error;
        // The image list is filled through reflection, as loaded data would fill it; a failure
        // prints the registry's own error text.
        EXPECT_TRUE(Engine::TypeRegistry::Instance().SetField(
            display, "m_coloredImages", Engine::Json::array({Engine::LiveReference(*badge)}), &error))
            << error;
        return display;
    }
    void SetUp() override {
        LootFixture::SetUp();
        // Long enough in x for both throws: behind to about -3 and ahead to the grid at 15 to 19,
        // with lanes out to 4.5 on either side.
        Ground(-20.0f, 40.0f, -8.0f, 8.0f);
        runtime->BeginBatch();
        auto& player = Engine::SceneObject::Create("Player");
        player.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        player.AddComponent<Engine::Rigidbody>();
        // This inventory is the main one and adds up the levels of its items; the enemy further
        // down is neither.
        main = &InventoryOn(player, true, true);
        runtime->EndBatch();
        // The listeners write to a member of the fixture. Each line ends with the level passed to
        // the event, so the text shows what the level was at that moment.
        main->OnLevelUpdated.Add([this](int lvl) { events.push_back("level " + std::to_string(lvl)); });
        main->OnRemove.Add([this](LootItem* removed, int lvl) {
            events.push_back("remove " + Name(removed) + " " + std::to_string(lvl));
        });
        main->OnEquip.Add([this](LootItem* removed, LootItem* equip, int lvl) {
            events.push_back("equip " + Name(removed) + " " + Name(equip) + " " + std::to_string(lvl));
        });
    }
    // Events carry a null item for an empty slot, which is written as "none".
    static std::string Name(const LootItem* item) { return item ? item->Id() : "none"; }

    Inventory* main = nullptr;
    std::vector<std::string> events;
};

TEST_F(InventoryTest, ABetterWeaponReplacesTheWornOneWhichIsThrownBehindSmallAndSilent) {
    auto armor = Item("Armor2", Type::Armor, 2);
    // The copy suffix is there on purpose: the events below must name the item plain Weapon3.
    auto weapon3 = Item("Weapon3 (1)", Type::Weapon, 3);
    main->Equip(*armor.item, false);
    main->Equip(*weapon3.item, false);
    EXPECT_EQ(main->CurrentLvl(), 5);
    EXPECT_TRUE(events.empty()) << "equipping without event is silent";

    auto weapon4 = Item("Weapon4", Type::Weapon, 4);
    main->Equip(*weapon4.item, true);
    // A swap is a full removal followed by an equip: 2 + 3 = 5 drops to 5 - 3 = 2, then rises to 2
    // + 4 = 6. The level is announced on both sides of the remove event, and the equip event comes
    // last, when the new level already holds.
    const std::vector<std::string> expected = {"level 2", "remove Weapon3 2", "level 2", "level 6",
                                               "equip Weapon3 Weapon4 6"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(main->CurrentLvl(), 6);
    EXPECT_EQ(main->EquipedItem(Type::Weapon), weapon4.item);

    // Worn: hidden, not pickable, under the inventory.
    EXPECT_EQ(weapon4.item->GetTransform().Parent(), &main->GetTransform());
    // Only the loose look is switched off; the item itself stays alive under the inventory, ready
    // to be thrown again.
    EXPECT_FALSE(weapon4.graphic->ActiveSelf());
    EXPECT_FALSE(weapon4.item->PickupCollider()->IsEnabled());

    // Replaced: loose, half size, no label, collider back once the throw is over, landed behind.
    EXPECT_EQ(weapon3.item->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(weapon3.graphic->ActiveSelf());
    EXPECT_FALSE(weapon3.lvlUI->ActiveSelf());
    EXPECT_FLOAT_EQ(weapon3.item->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FALSE(weapon3.item->PickupCollider()->IsEnabled()) << "not pickable while it flies";
    Steps(65);
    EXPECT_TRUE(weapon3.item->PickupCollider()->IsEnabled());
    // The runner stands at x 0 and faces +x, so behind is 3 units towards -x, in the same lane.
    EXPECT_NEAR(weapon3.item->GetTransform().Position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(weapon3.item->GetTransform().Position().z, 0.0f, 1e-3f);
}

TEST_F(InventoryTest, EquippingShowsTheCharactersRendererForTheItemIdAndRemovingHidesIt) {
    auto& sword = Engine::SceneObject::Create("SwordLook", &main->GetTransform());
    auto& shield = Engine::SceneObject::Create("ShieldLook", &main->GetTransform());
    // An id maps to a list of objects, so one item may switch on several parts of the character.
    main->SetLootRenderers({{"Sword", {&sword}}, {"Shield", {&shield}}});
    // Starts with all looks hidden; Equip and Remove then switch only those of their own item.
    main->InitRenderers();
    EXPECT_FALSE(sword.ActiveSelf());

    auto weapon = Item("Sword(Clone)", Type::Weapon, 1);
    EXPECT_EQ(weapon.item->Id(), "Sword") << "the copy suffix is dropped on creation";
    // The look is found by the item's id, so without the suffix dropped "Sword(Clone)" would match
    // nothing.
    main->Equip(*weapon.item, true);
    EXPECT_TRUE(sword.ActiveSelf());
    EXPECT_FALSE(shield.ActiveSelf());
    main->Remove(Type::Weapon, false);
    EXPECT_FALSE(sword.ActiveSelf());
    EXPECT_EQ(main->Remove(Type::Weapon, false), nullptr) << "an empty slot gives none";
}

TEST_F(InventoryTest, LosingItemsTakesTheLowestKindsFirstAndThrowsThemAheadFullSize) {
    auto armor = Item("Armor", Type::Armor, 1);
    auto helmet = Item("Helmet", Type::Helmet, 2);
    auto weapon = Item("Weapon", Type::Weapon, 3);
    // Equipped in another order than the kinds: the loss must still follow the kinds.
    main->Equip(*weapon.item, false);
    main->Equip(*helmet.item, false);
    main->Equip(*armor.item, false);

    // Repeated to rule out luck: a random pick among three would give the armor five times in a
    // row only once in 243.
    for (int run = 0; run < 5; ++run) {
        const std::vector<LootItem*> lost = main->RemoveRandomItems(1);
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_EQ(lost[0], armor.item);
        // 1 + 2 + 3 = 6, less the armor's 1.
        EXPECT_EQ(main->CurrentLvl(), 5);
        EXPECT_TRUE(armor.lvlUI->ActiveSelf()) << "a lost item shows its label";
        EXPECT_FLOAT_EQ(armor.item->GetTransform().LocalScale().x, 1.0f);
        // Puts the worn set back to three items, so that each round starts from the same state.
        main->Equip(*armor.item, false);
    }

    const std::vector<LootItem*> lost = main->RemoveRandomItems(5);
    EXPECT_EQ(lost, (std::vector<LootItem*>{armor.item, helmet.item, weapon.item})) << "more than worn: all of them";
    EXPECT_EQ(main->CurrentLvl(), 0);
    EXPECT_TRUE(main->GetItemsList().empty());
}

TEST_F(InventoryTest, TheDropGridHasNinePointsAndThreeItemsLandOnThreeDistinctOnes) {
    ItemParts parts[] = {Item("A", Type::Armor, 1), Item("H", Type::Helmet, 1), Item("W", Type::Weapon, 1)};
    const Quarro::ItemDroper& dropper = *main->Owner().GetComponent<Quarro::ItemDroper>();
    ASSERT_EQ(dropper.DropPatern().size(), 9u);
    // Three rows at x 15, 17 and 19 by three lanes at z -4.5, 0 and 4.5 make the nine points,
    // listed from the lowest corner to the highest.
    EXPECT_EQ(dropper.DropPatern().front(), Engine::Vector3(15.0f, 0.0f, -4.5f));
    EXPECT_EQ(dropper.DropPatern().back(), Engine::Vector3(19.0f, 0.0f, 4.5f));

    std::set<std::pair<int, int>> everLanded;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // Fixed seeds make the eight drops repeatable, so the check on chance at the end gives the
        // same answer each time.
        Engine::Random::InitState(seed);
        // Picks the items up from wherever the last round dropped them.
        for (ItemParts& part : parts) main->Equip(*part.item, false);
        main->RemoveAllItems();
        Steps(65);
        std::set<std::pair<int, int>> landed;
        for (const ItemParts& part : parts) {
            const Engine::Vector3 at = part.item->GetTransform().Position();
            // The player stays at x 0, so the landing x is the row's own distance.
            const int row = static_cast<int>(std::lround(at.x));
            // Doubled before rounding because the outer lanes lie on halves: 4.5 becomes 9, and
            // -4.5 becomes -9.
            const int lane = static_cast<int>(std::lround(at.z * 2.0f));
            EXPECT_TRUE(row == 15 || row == 17 || row == 19) << at.x;
            EXPECT_TRUE(lane == -9 || lane == 0 || lane == 9) << at.z;
            EXPECT_NEAR(at.y, 0.0f, 0.05f) << "on the ground";
            landed.insert({row, lane});
        }
        // A set keeps equal points once, so three entries mean that no two items shared a point.
        EXPECT_EQ(landed.size(), 3u) << "distinct points, seed " << seed;
        everLanded.insert(landed.begin(), landed.end());
    }
    // If the same three points were used each time, the union over the seeds would stay at three.
    EXPECT_GT(everLanded.size(), 3u) << "the points are chosen at random";
}

TEST_F(InventoryTest, GridPointsWithoutGroundAreLeftOutAndTheLanesStayAtFixedZ) {
    // The dropper stands off-centre: lanes are absolute across the course.
    main->GetTransform().SetPosition({0.0f, 0.5f, 3.0f});
    auto& object = Engine::SceneObject::Create("Hole");
    // Sits right under the grid point at row 17, lane 0, with its top level with the ground, so a
    // downward probe there does meet something.
    object.GetTransform().SetPosition({17.0f, -0.5f, 0.0f});
    object.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});  // not ground: a hit that does not count
    auto& ground = *Engine::SceneObject::Find("Ground");
    ground.GetTransform().SetPosition({10.0f, -0.5f, 9.0f});  // z from 1 to 17: only the +4.5 lane
    const std::vector<Engine::Vector3> points = main->Owner().GetComponent<Quarro::ItemDroper>()->GetDropPositions();
    // Three rows times the one lane that still has ground.
    ASSERT_EQ(points.size(), 3u);
    for (const Engine::Vector3& point : points) EXPECT_NEAR(point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(points[0].x, 15.0f, 1e-3f) << "grid order";
    EXPECT_NEAR(points[2].x, 19.0f, 1e-3f);
}

TEST_F(InventoryTest, WithoutGroundAheadLostItemsStayWhereTheyWereReleased) {
    // The ground now spans x -15 to -5, so no grid point at x 15 to 19 has anything beneath it.
    Engine::SceneObject::Find("Ground")->GetTransform().SetPosition({-10.0f, -0.5f, 0.0f});
    Engine::SceneObject::Find("Ground")->GetComponent<Engine::BoxCollider>()->SetSize({10.0f, 1.0f, 16.0f});
    auto armor = Item("Armor", Type::Armor, 1);
    main->Equip(*armor.item, false);
    main->RemoveAllItems();
    main->GetTransform().SetPosition({-5.0f, 0.5f, 0.0f});  // the runner moves on
    Steps(65);
    // The item stays at the spot of release, x 0, and not at the runner's new x of -5: it no
    // longer hangs under the inventory.
    EXPECT_NEAR(armor.item->GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(armor.item->PickupCollider()->IsEnabled()) << "pickable again after the throw duration";
    EXPECT_EQ(main->EquipedItem(Type::Armor), nullptr);
}

TEST_F(InventoryTest, LabelsCompareWithTheWornItemUnderTheDisplayScale) {
    Inventory::FakeIncreaseLevelScale = 2;
    auto wornWeapon = Item("WornWeapon", Type::Weapon, 3);
    auto wornHelmet = Item("WornHelmet", Type::Helmet, 3);
    main->Equip(*wornWeapon.item, true);
    main->Equip(*wornHelmet.item, true);
    // Twice the worn sum: (3 + 3) * 2.
    EXPECT_EQ(main->CurrentLvlDisplayed(), 12);

    auto weapon = Item("Weapon", Type::Weapon, 4);
    auto helmet = Item("Helmet", Type::Helmet, 1);
    auto armor = Item("Armor", Type::Armor, 2);
    Engine::Image* badge = nullptr;
    Quarro::DisplayLvl& display = BadgedDisplay(badge);
    // Wired before the first frame, so that the display is in place when the item starts and
    // writes its first label.
    Wire(*helmet.item, "m_displayLvl", display);
    Steps(1);  // start: the loose items listen to the main inventory

    // The gain over the worn item of the same kind, times the scale: (4 - 3) * 2 = 2, and for the
    // helmet (1 - 3) * 2 = -4.
    EXPECT_EQ(weapon.label->Text(), "+2 <sprite index=0>");
    EXPECT_TRUE(weapon.better->ActiveSelf());
    EXPECT_FALSE(weapon.lower->ActiveSelf());
    EXPECT_EQ(helmet.label->Text(), "-4 <sprite index=0>");
    EXPECT_TRUE(helmet.lower->ActiveSelf());
    EXPECT_FALSE(helmet.better->ActiveSelf());
    EXPECT_EQ(badge->GetColor(), display.dangerColor) << "a worse item is shown in the danger colour";
    // An empty slot counts as level 0, so (2 - 0) * 2.
    EXPECT_EQ(armor.label->Text(), "+4 <sprite index=0>") << "nothing worn in the slot: the full level";

    Inventory::FakeIncreaseLevelScale = 1;
    // With the slot empty and the scale at 1 the helmet now gains (1 - 0) * 1, which turns its
    // arrow and colour around. The labels follow although the removal is called without its event.
    main->Remove(Type::Helmet, false);  // the labels follow the main inventory's level
    EXPECT_EQ(helmet.label->Text(), "+1 <sprite index=0>");
    EXPECT_EQ(badge->GetColor(), display.goodColor);
    EXPECT_TRUE(helmet.better->ActiveSelf());
}

// An item as good as the worn one raises nothing: "+0" with no arrow either way, in the neutral colour.
TEST_F(InventoryTest, AnItemThatRaisesNothingShowsNoArrowAndTheNeutralColour) {
    auto worn = Item("WornWeapon", Type::Weapon, 3);
    main->Equip(*worn.item, true);
    auto same = Item("Weapon", Type::Weapon, 3);
    Engine::Image* badge = nullptr;
    Quarro::DisplayLvl& display = BadgedDisplay(badge);
    Wire(*same.item, "m_displayLvl", display);
    Steps(1);

    // 3 - 3 = 0 belongs to neither side, so both arrows have to test for strictly more or strictly
    // less.
    EXPECT_EQ(same.label->Text(), "+0 <sprite index=0>");
    EXPECT_FALSE(same.better->ActiveSelf()) << "no up arrow for nothing gained";
    EXPECT_FALSE(same.lower->ActiveSelf());
    EXPECT_EQ(badge->GetColor(), display.neutralColor);

    main->Remove(Type::Weapon, false);  // now it would raise the level by 3
    EXPECT_TRUE(same.better->ActiveSelf());
    EXPECT_EQ(badge->GetColor(), display.goodColor);
}

TEST_F(InventoryTest, LootThatEntersTheInventorysTriggerIsPickedUp) {
    auto weapon = Item("Weapon", Type::Weapon, 2, {5.0f, 0.5f, 0.0f});
    // At 5 units the item is out of the trigger's reach, which shows that the later pickup comes
    // from the contact alone.
    Steps(2);
    EXPECT_EQ(main->EquipedItem(Type::Weapon), nullptr);
    weapon.item->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    // A few frames give physics the time to notice the overlap and report it.
    Steps(3);
    EXPECT_EQ(main->EquipedItem(Type::Weapon), weapon.item);
    EXPECT_EQ(main->CurrentLvl(), 2);
}

TEST_F(InventoryTest, ANonSummingInventoryKeepsItsFixedLevelAndTheMainIsForgottenOnDestruction) {
    runtime->BeginBatch();
    auto& enemy = Engine::SceneObject::Create("Enemy");
    // Its level is the fixed 4: the weapon's 9 is worn but not added, and only the display scale
    // changes what is shown, 4 * 3 = 12.
    Inventory& fixed = InventoryOn(enemy, false, false, 4);
    runtime->EndBatch();
    auto weapon = Item("Weapon", Type::Weapon, 9);
    fixed.Equip(*weapon.item, false);
    EXPECT_EQ(fixed.CurrentLvl(), 4);
    Inventory::FakeIncreaseLevelScale = 3;
    EXPECT_EQ(fixed.CurrentLvlDisplayed(), 12);

    // A second inventory that is not the main one must leave the static pointer alone.
    EXPECT_EQ(Inventory::Main(), main);
    Engine::Destroy(main->Owner());
    // Destruction takes effect with the frame. The static pointer must then be cleared, or loose
    // items would go on asking a dead inventory.
    Steps(1);
    EXPECT_EQ(Inventory::Main(), nullptr);
}

// Prefabs missing what the game needs of them: one error naming the object, and the game goes on.
TEST_F(InventoryTest, AnInventoryWithoutADropperOrAnItemWithoutAColliderIsOneErrorNamingIt) {
    // Clears what the setup may have logged, so that the count of two covers these objects only.
    log.Clear();
    Engine::SceneObject& bare = Engine::SceneObject::Create("BareCharacter");
    Inventory& inventory = bare.AddComponent<Inventory>();
    // The inventory adds the dropper itself, at once, and reports its absence as an error all the
    // same.
    EXPECT_NE(bare.GetComponent<Quarro::ItemDroper>(), nullptr) << "it still throws what it loses";
    Engine::SceneObject& loose = Engine::SceneObject::Create("LooseSword");
    loose.AddComponent<LootItem>();
    Steps(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains("[Inventory] BareCharacter has no item dropper"));
    EXPECT_TRUE(log.Contains("[LootItem] LooseSword has no collider"));
    // With nothing worn the result is an empty list, and the throw has nothing to place.
    EXPECT_TRUE(inventory.RemoveAllItems().empty());
}

}  // namespace

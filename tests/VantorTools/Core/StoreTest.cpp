/*
 * Tests a saveable store through a small armory of two weapons. The weapon and armory classes open
 * protected members of the store templates, so that a test can set names, identifiers and elements
 * that would otherwise come from asset files. Saves go into a temporary folder, and the round trip
 * runs from Initialize through Save to a second armory that reads the written file. The last test
 * works on the save's key and value entries alone.
 */
#include <gtest/gtest.h>

#include "VantorTools/Core/DesignPatterns/StoreSaveable.h"
#include "VantorTools/Core/Save/SerializationManager.h"
#include "engine/Reflection/Registration.h"
#include "engine/Services/DataDirectory.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

using namespace VantorTools::Core::DesignPatterns;

namespace {

struct WeaponSave {
    int level = 0;
};

class Weapon final : public ElementSaveableOf<WeaponSave> {
public:
    int level = 1;
    bool loadedNothing = false;
    void SetName(std::string name) { _name = std::move(name); }
    void SetGuid(std::string id) { guid = std::move(id); }  // as an asset file would

protected:
    // A null pointer means the store had no state for this element. The flag records that case,
    // and level then keeps the value it had.
    void FromElementSave(const WeaponSave* saved) override {
        loadedNothing = !saved;
        if (saved) level = saved->level;
    }
    WeaponSave ToElementSave() const override { return {level}; }
};

class Armory final : public StoreSaveable<Weapon> {
public:
    // The store is given the weapon's address, so a weapon must outlive its armory. The tests
    // declare the weapons first, which destroys them last.
    void Add(Weapon& weapon) { elements.emplace_back(&weapon); }
    void SetSaveName(std::string name) { saveName = std::move(name); }
};

}  // namespace

// The field name becomes the key in the stored text, as in {"level":7}.
ENGINE_REGISTER(WeaponSave) { type.Field("level", &WeaponSave::level); }

namespace {

class StoreTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::DataDirectory::SetOverride(folder.Path());
    }
    std::unique_ptr<Armory> MakeArmory(Weapon& a, Weapon& b) {
        auto armory = std::make_unique<Armory>();
        armory->SetSaveName("Armory");
        armory->Add(a);
        armory->Add(b);
        return armory;
    }
    Testing::TempFolder folder;
};

TEST_F(StoreTest, ElementsAreFoundByIdentifierAndName) {
    Weapon sword, axe;
    sword.SetName("Sword");
    auto armory = MakeArmory(sword, axe);
    // No identifier was set, so the weapon supplies its own: 32 digits and 4 dashes make 36
    // characters, the first dash after 8 digits.
    EXPECT_EQ(sword.Guid().size(), 36u);
    EXPECT_EQ(sword.Guid()[8], '-');
    EXPECT_NE(sword.Guid(), axe.Guid());
    EXPECT_EQ(armory->GetElementByGuid(axe.Guid()), &axe);
    // The axe was given no name and answers to the default one.
    EXPECT_EQ(armory->GetElementByName("Unnamed"), &axe);
    EXPECT_EQ(armory->GetElementByName("Sword"), &sword);
    EXPECT_EQ(armory->GetElementByName("Bow"), nullptr);
}

TEST_F(StoreTest, AfterInitializationRunsOnceWhicheverComesFirst) {
    Weapon sword, axe;
    auto armory = MakeArmory(sword, axe);
    int before = 0, after = 0;
    sword.AfterInitialization([&] { ++before; });
    EXPECT_EQ(before, 0);
    armory->Initialize();
    EXPECT_EQ(before, 1);
    sword.AfterInitialization([&] { ++after; });
    EXPECT_EQ(after, 1) << "at once";
    armory->Initialize();
    EXPECT_EQ(before, 1) << "not again";
}

TEST_F(StoreTest, TheStoreKeepsEachElementsStateUnderItsIdentifier) {
    Weapon sword, axe;
    auto armory = MakeArmory(sword, axe);
    armory->Initialize();  // no file yet: both from none
    EXPECT_TRUE(sword.loadedNothing);
    sword.level = 7;
    armory->Save();
    // The file may still be in the middle of being written when Save returns, so reading it must
    // wait.
    VantorTools::Core::Save::SerializationManager::WaitForPendingWrites();

    const nlohmann::json stored = nlohmann::json::parse(Testing::TempFolder::Read(folder / "Armory.save"));
    ASSERT_EQ(stored["datas"].size(), 2u);
    EXPECT_EQ(stored["datas"][0]["guid"], sword.Guid());
    EXPECT_EQ(stored["datas"][0]["value"], R"({"level":7})") << "the element's state as JSON text";

    // New weapons would get identifiers of their own and match no stored entry, hence the copied
    // ones below.
    Weapon swordAgain, axeAgain;
    // Same identifiers, as the assets keep them.
    swordAgain.SetGuid(sword.Guid());
    axeAgain.SetGuid(axe.Guid());
    auto reloaded = MakeArmory(swordAgain, axeAgain);
    reloaded->Initialize();
    EXPECT_FALSE(swordAgain.loadedNothing);
    EXPECT_EQ(swordAgain.level, 7);
}

TEST_F(StoreTest, SetDataTwiceKeepsOneEntryWithTheLastValue) {
    StoreSave save;
    save.SetData("a", "1");
    save.SetData("b", "2");
    // The second "a" replaces "1" in its entry, which leaves two entries and not three.
    save.SetData("a", "3");
    ASSERT_EQ(save.Datas().size(), 2u);
    EXPECT_EQ(save.GetData("a"), "3");
    EXPECT_EQ(save.GetData("missing"), "");
}

}  // namespace

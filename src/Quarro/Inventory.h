#pragma once
// Equipment slots (armour, helmet, weapon) and the level they add up to. Every character has one; the
// player's is the main inventory that loot labels and enemies compare themselves with.
#include <map>
#include <string>
#include <vector>

#include "engine/Assets/Prefab.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class ItemDroper;
class LootItem;

class Inventory : public Engine::Component {
public:
    enum class ELootType { Armor = 0, Helmet = 1, Weapon = 2 };

    struct SLootRenderer {
        std::string ID;
        std::vector<Engine::Ref<Engine::SceneObject>> renderers;
    };
    struct SLootDrop {
        Engine::Ref<Engine::Prefab> lootItem;
        int lvl = 0;
        bool drawFtue = false;
    };

    using LootInventoryEquipEvent = Engine::Event<LootItem*, LootItem*, int>;
    using LootInventoryRemoveEvent = Engine::Event<LootItem*, int>;

    // Displayed levels are multiplied by it; the game manager sets it at each level load to the number of
    // completed loops of the level sequence plus one.
    static inline int FakeIncreaseLevelScale = 1;

    static Inventory* Main() { return s_main.Get(); }
    int CurrentLvl() const { return m_hardLvl; }
    int CurrentLvlDisplayed() const;
    const std::map<ELootType, Engine::Ref<LootItem>>& EquipedItemDico() const { return m_equipedItemDico; }
    LootItem* EquipedItem(ELootType type) const;

    Engine::Event<int> OnLevelUpdated;
    LootInventoryEquipEvent OnEquip;
    LootInventoryRemoveEvent OnRemove;

    // Puts the item into its slot; the item it replaces is thrown behind, small and without label.
    void Equip(LootItem& equipedItem, bool withEvent);
    // Empties a slot; the removed item or none.
    LootItem* Remove(ELootType lootType, bool minimalDisplay);
    // Empties every slot and throws the items ahead.
    std::vector<LootItem*> RemoveAllItems();
    // Empties the first nItems filled slots in kind order (no randomness) and throws them ahead.
    std::vector<LootItem*> RemoveRandomItems(int nItems);
    // The equipped items in kind order, empty slots left out.
    std::vector<LootItem*> GetItemsList() const;
    void ActiveRenderer(const LootItem& lootItem, bool active);
    void UpdateCurrentLvl(bool withEvent);
    void InitRenderers();
    void InitEquipedItems();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // Set up by code (tests, spawners).
    void Configure(bool main, bool useItemsSum, int hardLvl = 0) {
        isMain = main;
        useItemsSumLvlMain = useItemsSum;
        m_hardLvl = hardLvl;
    }
    void SetLootRenderers(std::vector<SLootRenderer> renderers) { m_lootRenderers = std::move(renderers); }
    void SetInitialItems(std::vector<SLootDrop> items) {
        m_useStartItem = true;
        m_initialItems = std::move(items);
    }

private:
    ENGINE_REFLECTABLE();

    bool isMain = false;
    bool useItemsSumLvlMain = true;
    int m_hardLvl = 0;
    std::vector<SLootRenderer> m_lootRenderers;
    bool m_useStartItem = false;
    std::vector<SLootDrop> m_initialItems;
    Engine::Ref<ItemDroper> m_itemDropper;
    std::map<ELootType, Engine::Ref<LootItem>> m_equipedItemDico;

    static inline Engine::Ref<Inventory> s_main;
};

}  // namespace Quarro

/*
 * Keeps one equipped item per loot type and derives the character's level and visible gear from
 * them. Touching a loot item leads to Equip, which first empties the slot through Remove, then
 * fills it, recomputes the level, shows the matching renderers and lets the dropper throw the old
 * item. Starting items take the same path without the equip event. The dropper must be resolved
 * and the renderers hidden before the first Equip, as Awake and Start arrange.
 */
#include "Quarro/Inventory.h"

#include <algorithm>

#include "Quarro/ItemDroper.h"
#include "Quarro/LootItem.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

namespace {

// Class-wide, as the design has it; each runtime starts from the first value.
[[maybe_unused]] const bool g_resetsWithEachRuntime = Engine::RuntimeInitialize::Register(
    Engine::InitializePhase::RuntimeStart, 0, [] { Inventory::FakeIncreaseLevelScale = 1; });

// Fixes the order in which items are listed and summed. A type left out here would be skipped by
// the level sum and by the bulk removals.
constexpr Inventory::ELootType AllTypes[] = {Inventory::ELootType::Armor, Inventory::ELootType::Helmet,
                                             Inventory::ELootType::Weapon};

}  // namespace

int Inventory::CurrentLvlDisplayed() const {
    if (!useItemsSumLvlMain) return m_hardLvl * FakeIncreaseLevelScale;
    int sum = 0;
    // Levels 2 and 3 with a scale of 2 show 10, while m_hardLvl stays the unscaled 5.
    for (LootItem* item : GetItemsList()) sum += item->Lvl() * FakeIncreaseLevelScale;
    return sum;
}

LootItem* Inventory::EquipedItem(ELootType type) const {
    const auto found = m_equipedItemDico.find(type);
    return found == m_equipedItemDico.end() ? nullptr : found->second.Get();
}

void Inventory::Awake() {
    m_itemDropper = Owner().GetComponent<ItemDroper>();
    // Every inventory throws what it loses; a character set up without a dropper still gets one.
    if (!m_itemDropper) {
        Engine::Log::Error("[Inventory] " + Owner().Name() + " has no item dropper: a default one was added");
        m_itemDropper = &Owner().AddComponent<ItemDroper>();
    }
    if (isMain) {
        s_main = this;
        // Hiding comes first: run after InitEquipedItems, it would switch off the renderers the
        // starting items have just turned on.
        InitRenderers();
        InitEquipedItems();
    }
}

void Inventory::Start() {
    if (isMain) return;
    InitRenderers();
    InitEquipedItems();
}

void Inventory::OnDestroy() {
    // Cleared only while it still names this inventory, since a main one that woke later may have
    // taken its place.
    if (s_main.Get() == this) s_main.Reset();
}

void Inventory::OnTriggerEnter(Engine::Collider& other) {
    if (LootItem* item = other.Owner().GetComponent<LootItem>()) Equip(*item, true);
}

void Inventory::InitRenderers() {
    for (const SLootRenderer& lootRenderer : m_lootRenderers) {
        for (const Engine::Ref<Engine::SceneObject>& renderer : lootRenderer.renderers) {
            if (Engine::SceneObject* object = renderer.Get()) object->SetActive(false);
        }
    }
}

void Inventory::InitEquipedItems() {
    m_equipedItemDico.clear();
    for (ELootType type : AllTypes) m_equipedItemDico[type] = nullptr;
    if (!m_useStartItem) return;
    for (const SLootDrop& drop : m_initialItems) {
        const Engine::Prefab* prefab = drop.lootItem.Get();
        if (!prefab) continue;
        Engine::SceneObject* object = Engine::Instantiate(*prefab, &GetTransform());
        LootItem* item = object ? object->GetComponent<LootItem>() : nullptr;
        if (!item) {
            Engine::Log::Warning("[Inventory] An initial item has no LootItem");
            continue;
        }
        // Set before Equip, which sums the item levels into m_hardLvl.
        item->SetLvl(drop.lvl);
        item->SetFtue(drop.drawFtue);
        Equip(*item, false);
    }
}

void Inventory::Equip(LootItem& equipedItem, bool withEvent) {
    // Must run before the slot is overwritten, since Remove finds the old item through the map; it
    // gives null for an empty slot.
    LootItem* removed = Remove(equipedItem.Type(), true);
    equipedItem.GetEquiped();
    equipedItem.GetTransform().SetParent(&GetTransform(), false);
    equipedItem.GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
    m_equipedItemDico[equipedItem.Type()] = &equipedItem;
    UpdateCurrentLvl(withEvent);
    // Comes after Remove, which turns the old item's renderers off: when both items share an id,
    // the reverse order would leave them hidden.
    ActiveRenderer(equipedItem, true);
    if (ItemDroper* dropper = m_itemDropper.Get()) dropper->Drop(ItemDroper::EDirection::BACK, {removed});
    if (withEvent) OnEquip.Invoke(removed, &equipedItem, m_hardLvl);
}

LootItem* Inventory::Remove(ELootType lootType, bool minimalDisplay) {
    LootItem* item = EquipedItem(lootType);
    if (!item) return nullptr;
    // The slot is emptied before the level update so that a summed level leaves the item out: with
    // levels 2 and 3 worn, removing the 3 tells listeners 2.
    m_equipedItemDico[lootType] = nullptr;
    UpdateCurrentLvl(true);
    OnRemove.Invoke(item, m_hardLvl);
    OnLevelUpdated.Invoke(m_hardLvl);
    item->GetTransform().SetParent(nullptr, true);
    const ItemDroper* dropper = m_itemDropper.Get();
    item->GetRemoved(dropper ? dropper->JumpDuration() : 0.0f, minimalDisplay);
    ActiveRenderer(*item, false);
    return item;
}

std::vector<LootItem*> Inventory::RemoveAllItems() {
    // A copy taken while the slots are still full; Remove empties them, and the dropper then gets
    // the whole list in one call.
    std::vector<LootItem*> items = GetItemsList();
    for (LootItem* item : items) Remove(item->Type(), false);
    if (ItemDroper* dropper = m_itemDropper.Get()) dropper->Drop(ItemDroper::EDirection::FRONT, items);
    return items;
}

std::vector<LootItem*> Inventory::RemoveRandomItems(int nItems) {
    std::vector<LootItem*> items = GetItemsList();
    // Keeps the first nItems of the list. The clamp turns a negative count into 0, which the cast
    // to size_t would otherwise make huge; a count at or above the size removes everything.
    if (nItems < static_cast<int>(items.size())) items.resize(static_cast<std::size_t>(std::max(nItems, 0)));
    for (LootItem* item : items) Remove(item->Type(), false);
    if (ItemDroper* dropper = m_itemDropper.Get()) dropper->Drop(ItemDroper::EDirection::FRONT, items);
    return items;
}

std::vector<LootItem*> Inventory::GetItemsList() const {
    std::vector<LootItem*> items;
    for (ELootType type : AllTypes) {
        if (LootItem* item = EquipedItem(type)) items.push_back(item);
    }
    return items;
}

void Inventory::ActiveRenderer(const LootItem& lootItem, bool active) {
    const std::string id = lootItem.Id();
    for (const SLootRenderer& lootRenderer : m_lootRenderers) {
        // There is no early exit: several entries with the same ID are switched together, and an
        // id without an entry changes nothing.
        if (lootRenderer.ID != id) continue;
        for (const Engine::Ref<Engine::SceneObject>& renderer : lootRenderer.renderers) {
            if (Engine::SceneObject* object = renderer.Get()) object->SetActive(active);
        }
    }
}

void Inventory::UpdateCurrentLvl(bool withEvent) {
    // Without the flag the level stays as set in m_hardLvl, whatever is worn, and no update event
    // is raised here.
    if (!useItemsSumLvlMain) return;
    int sum = 0;
    for (LootItem* item : GetItemsList()) sum += item->Lvl();
    m_hardLvl = sum;
    if (withEvent) OnLevelUpdated.Invoke(m_hardLvl);
}

}  // namespace Quarro

ENGINE_REGISTER_ENUM(Quarro::Inventory::ELootType, {"Armor", 0}, {"Helmet", 1}, {"Weapon", 2});

ENGINE_REGISTER(Quarro::Inventory::SLootRenderer) {
    type.Field("ID", &Quarro::Inventory::SLootRenderer::ID);
    type.Field("renderers", &Quarro::Inventory::SLootRenderer::renderers);
}

ENGINE_REGISTER(Quarro::Inventory::SLootDrop) {
    type.Field("lootItem", &Quarro::Inventory::SLootDrop::lootItem);
    type.Field("lvl", &Quarro::Inventory::SLootDrop::lvl);
    type.Field("drawFtue", &Quarro::Inventory::SLootDrop::drawFtue);
}

ENGINE_REGISTER(Quarro::Inventory) {
    using I = Quarro::Inventory;
    type.Field("isMain", &I::isMain);
    type.Field("useItemsSumLvlMain", &I::useItemsSumLvlMain);
    type.Field("m_hardLvl", &I::m_hardLvl);
    type.Field("m_lootRenderers", &I::m_lootRenderers);
    type.Field("m_useStartItem", &I::m_useStartItem);
    type.Field("m_initialItems", &I::m_initialItems);
}
